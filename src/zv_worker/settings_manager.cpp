#include "printf_format.hpp"
#include "atomic_file.hpp"
#include "settings_internal.hpp"

#include <zelvara/zv_worker/file_helpers.hpp>
#include <zelvara/zv_worker/settings_manager.hpp>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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

// The settings file's text as start-up read it; a start that changes nothing leaves the file as it is.
std::string& startup_text()
{
    static std::string text;
    return text;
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

// Settings are a few levels deep; a deeper text is not ours, and reading it must not recurse.
constexpr std::size_t max_depth = 64;
// Copies of unreadable settings files: <file>.bak the newest, then <file>.bak.1 ... older.
constexpr int kept_backups = 5;

// Builds the document from the parser's events, at most max_depth levels deep. A parse that
// stops early (an error, too deep) leaves what was read before it: complete values, and null for
// a value cut off after its key.
class bounded_reader : public nlohmann::json_sax<json> {
public:
    json root;

    bool null() override { return place(json()); }
    bool boolean(bool v) override { return place(json(v)); }
    bool number_integer(number_integer_t v) override { return place(json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return place(json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return place(json(v)); }
    bool string(string_t& v) override { return place(json(std::move(v))); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(json::object()); }
    bool key(string_t& k) override
    {
        slot_ = &(*open_.back())[k];
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // An open container is never moved: arrays grow only at their innermost open level.
    std::vector<json*> open_;
    json* slot_ = nullptr;

    json* put(json&& v)
    {
        if (open_.empty()) {
            root = std::move(v);
            return &root;
        }
        json& top = *open_.back();
        if (top.is_array()) {
            top.push_back(std::move(v));
            return &top.back();
        }
        *slot_ = std::move(v);
        return slot_;
    }
    bool place(json&& v)
    {
        put(std::move(v));
        return true;
    }
    bool open(json&& v)
    {
        if (open_.size() >= max_depth)
            return false;
        open_.push_back(put(std::move(v)));
        return true;
    }
    bool close()
    {
        open_.pop_back();
        return true;
    }
};

// Length of the valid UTF-8 sequence at text[i], 0 when there is none.
std::size_t utf8_length(const std::string& text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80)
        return 1;
    std::size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    if (n == 0 || i + n > text.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
    const unsigned char d = byte(i + 1);
    // Overlong forms, surrogates and code points above U+10FFFF.
    if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0) || (c == 0xF0 && d < 0x90) || (c == 0xF4 && d >= 0x90))
        return 0;
    return n;
}

// The text with every byte that is not part of valid UTF-8 replaced by U+FFFD, so that one bad
// value does not cost the others.
std::string with_valid_utf8(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = utf8_length(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    return out;
}

// Reads a settings text into doc. True for a whole JSON object; otherwise doc holds what could
// be read of it (an object, maybe empty).
bool read_settings_text(const std::string& text, json& doc)
{
    bounded_reader strict;
    if (json::sax_parse(text, &strict) && strict.root.is_object()) {
        doc = std::move(strict.root);
        return true;
    }
    bounded_reader salvage;
    json::sax_parse(with_valid_utf8(text), &salvage);
    doc = salvage.root.is_object() ? std::move(salvage.root) : json::object();
    return false;
}

std::string backup_name(int index)
{
    return settings_path() + ".bak" + (index == 0 ? std::string() : "." + std::to_string(index));
}

// Keeps text as the newest copy of an unreadable settings file; the older copies move one place
// back and the oldest beyond kept_backups goes. The copy's path, or "" when it could not be kept.
std::string keep_backup(const std::string& text)
{
    std::error_code ec;
    std::filesystem::remove(backup_name(kept_backups - 1), ec);
    for (int i = kept_backups - 2; i >= 0; --i)
        if (std::filesystem::exists(backup_name(i), ec))
            std::filesystem::rename(backup_name(i), backup_name(i + 1), ec);
    return internal::replace_file_atomically(backup_name(0), text) ? backup_name(0) : std::string();
}

// The kept copies that mention a key: a key they hold could still be recovered from them.
std::vector<std::string> backups_mentioning(const std::string& key)
{
    std::vector<std::string> found;
    const std::string quoted = "\"" + key + "\"";
    for (int i = 0; i < kept_backups; ++i) {
        std::ifstream file(backup_name(i), std::ios::binary);
        if (!file.is_open())
            continue;
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (text.find(quoted) != std::string::npos)
            found.push_back(backup_name(i));
    }
    return found;
}

// Holds the exclusive lock of the settings folder, shared by every process that reads the file
// to change it: between the lock and the unlock no other process writes the file. The folder is
// locked rather than the file, which each save replaces.
class settings_lock {
public:
    settings_lock()
    {
        if (settings_path().empty())
            return;
        const std::string folder = std::filesystem::path(settings_path()).parent_path().string();
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ >= 0)
            while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~settings_lock()
    {
        if (fd_ >= 0)
            ::close(fd_);  // releases the lock
    }
    settings_lock(const settings_lock&) = delete;
    settings_lock& operator=(const settings_lock&) = delete;

private:
    int fd_ = -1;
};

// The settings file's text; false when there is no file.
bool read_settings_file(std::string& text)
{
    if (settings_path().empty())
        return false;
    std::ifstream file(settings_path(), std::ios::binary);
    if (!file.is_open())
        return false;
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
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

SettingsManager::SettingsManager() : document_(std::make_unique<json>(json::object()))
{
    std::lock_guard lock(mutex_);
    std::string home, why;
    const bool have_home = usable_home(home, why);
    if (settings_path().empty() && have_home)
        settings_path() = user_config_dir() + "/common_settings.json";
    if (!have_home)
        startup_notes().push_back(why + ": default settings are used and not saved");

    settings_lock file_lock;
    reload(true);
    json& worker = (*document_)["worker"];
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
    if (startup_text().empty() || document_->dump() != startup_text())
        save_file();
    std::string().swap(startup_text());
}

SettingsManager::~SettingsManager() = default;

void SettingsManager::reload(bool at_start)
{
    std::string text;
    if (!read_settings_file(text))
        return;
    if (at_start)
        startup_text() = text;
    if (text.empty()) {
        // Nothing to keep; what this process holds is written back at its next save.
        if (at_start)
            startup_notes().push_back("the settings file " + settings_path() + " was empty; default settings are used");
        return;
    }
    json read;
    bool readable = read_settings_text(text, read);
    if (read.contains("worker") && !read["worker"].is_object() && !read["worker"].is_null()) {
        if (at_start)
            startup_notes().push_back("the worker settings were not an object and were reset");
        read["worker"] = json::object();
        readable = false;
    }
    if (!readable) {
        // Every value that could still be read stays; the whole text is kept beside the file.
        const std::string copy = keep_backup(text);
        startup_notes().push_back(copy.empty() ? "the settings file " + settings_path() +
                                                     " could not be read, and no copy of it could be kept"
                                               : "the settings file could not be read; a copy is kept in " + copy);
        // A process already running keeps its own settings over what is left of the file.
        if (!at_start)
            return;
    }
    if (!at_start && document_->contains("worker") && (*document_)["worker"].is_object()) {
        // The start-up values of this process are its own, not those of the process that wrote last.
        json& mine = (*document_)["worker"];
        json& worker = read["worker"];
        if (!worker.is_object())
            worker = json::object();
        for (const char* key : {"userDefaultUILanguage", "log_dir"})
            if (mine.contains(key))
                worker[key] = mine[key];
    }
    *document_ = std::move(read);
}

bool SettingsManager::save_file()
{
    if (settings_path().empty())
        return false;
    // A serialiser error throws before the file is touched.
    const std::string text = document_->dump();
    return internal::replace_file_atomically(settings_path(), text);
}

std::string SettingsManager::get_or_create(const char* module, const char* key,
                                           const std::function<std::string()>& make)
{
    std::lock_guard lock(mutex_);
    settings_lock file_lock;
    reload(false);
    json& doc = *document_;
    auto m = doc.find(module);
    if (m != doc.end() && !m->is_null() && !m->is_object())
        throw not_found(module, key);
    if (m != doc.end() && m->is_object()) {
        auto k = m->find(key);
        if (k != m->end() && !k->is_null()) {
            if (!k->is_string())
                throw not_found(module, key);
            return k->get<std::string>();
        }
    }
    // A value made now would replace one that a damaged file may still hold.
    if (const auto copies = backups_mentioning(key); !copies.empty())
        throw settings_refused(internal::printf_format(
            "设置文件曾无法读取，其副本 '%s' 中可能保存着 '%s.%s' 原有的值。为免依赖原值的文件再也无法读取，"
            "不会生成新值：请从副本中恢复该值，或删除副本后重试。",
            copies.front().c_str(), module, key));
    std::string value = make();
    const bool had_module = doc.contains(module);
    doc[module][key] = value;
    bool saved = false;
    try {
        saved = save_file();
    } catch (const json::exception&) {
    }
    if (!saved) {
        doc[module].erase(key);
        if (!had_module)
            doc.erase(module);
        throw settings_refused(internal::printf_format("设置文件 '%s' 无法写入，新生成的 '%s.%s' 无法保存。",
                                                       settings_path().c_str(), module, key));
    }
    return value;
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

template <class T> std::optional<T> SettingsManager::find(const char* module, const char* key)
{
    std::lock_guard lock(mutex_);
    auto m = document_->find(module);
    if (m == document_->end() || !m->is_object())
        return std::nullopt;
    auto k = m->find(key);
    T value{};
    if (k == m->end() || !convert(*k, value))
        return std::nullopt;
    return value;
}

template <class T> T SettingsManager::get(const char* module, const char* key)
{
    std::optional<T> value = find<T>(module, key);
    if (!value)
        throw not_found(module, key);
    return std::move(*value);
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
    // Changes of other processes since this one read the file are kept: read it again, under the lock.
    settings_lock file_lock;
    reload(false);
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
    settings_lock file_lock;
    reload(false);
    auto m = document_->find(module);
    if (m == document_->end() || !m->is_object() || !m->contains(key))
        return;
    m->erase(key);
    save_file();
}

#define ZV_SETTINGS_INSTANTIATE(T) \
    template std::optional<T> SettingsManager::find<T>(const char*, const char*); \
    template T SettingsManager::get<T>(const char*, const char*); \
    template void SettingsManager::set<T>(const char*, const char*, T);
ZV_SETTINGS_TYPES(ZV_SETTINGS_INSTANTIATE)
#undef ZV_SETTINGS_INSTANTIATE

}  // namespace zelv
