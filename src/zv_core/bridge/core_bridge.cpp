// Query forwarding, the operations on fixed query keys and the message catalogue binding.

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/program_file.hpp>

#include <libintl.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>
#include <vector>

namespace zelv {

namespace {

query_function g_f2k = nullptr;
query_function g_k2f = nullptr;

builtin_function g_feval = nullptr;
builtin_function g_eval = nullptr;

// Selector of "keyword_list": the names of the registered builtin functions.
const std::int32_t k_builtin_names_selector = 2;

// Installation root: the folder above the one that holds the running program.
std::string installation_root()
{
    std::error_code ec;
    std::string const& exe = zelv::program_file(ec);
    if (ec) return {};
    std::size_t const p1 = exe.find_last_of("/\\");
    if (p1 == std::string::npos || p1 == 0) return {};
    std::size_t const p2 = exe.find_last_of("/\\", p1 - 1);
    if (p2 == std::string::npos) return {};
    return exe.substr(0, p2);
}

// A text reply is a pointer to a std::string owned by the answering side.
std::string text_reply(char const* key)
{
    auto const* reply = static_cast<std::string const*>(global::F2KQuery_fwd(key, nullptr));
    return reply ? *reply : std::string{};
}

// Entry of a builtin cached from a reply that points to a cell holding the function pointer.
builtin_function fetch_entry(builtin_function& slot, char const* key)
{
    if (!slot) {
        auto const* cell = static_cast<builtin_function const*>(global::F2KQuery_fwd(key, nullptr));
        if (cell && *cell) slot = *cell;
    }
    return slot;
}

void send_text(char const* key, std::string const& text)
{
    global::F2KQuery_fwd(key, const_cast<std::string*>(&text));
}

}  // namespace

namespace global {

void set_core_query_function(query_function f2k, query_function k2f)
{
    g_f2k = f2k;
    g_k2f = k2f;
    std::string const locale_dir = installation_root() + "/locale";
    bindtextdomain("zelv_core", locale_dir.c_str());
    bind_textdomain_codeset("zelv_core", "UTF-8");
}

void* F2KQuery_fwd(std::string const& key, void* arg)
{
    return g_f2k ? g_f2k(key, arg) : nullptr;
}

void* K2FQuery_fwd(std::string const& key, void* arg)
{
    return g_k2f ? g_k2f(key, arg) : nullptr;
}

}  // namespace global

za_obj const* get_variable_ws(std::string const& name)
{
    return static_cast<za_obj const*>(
        global::F2KQuery_fwd("variable_detail", const_cast<char*>(name.c_str())));
}

void set_variable_ws(std::string const& name, za_obj* value, bool overwrite)
{
    if (!overwrite && get_variable_ws(name)) return;
    register_variable_record rec{name.c_str(), value};
    global::F2KQuery_fwd("register_variable", &rec);
}

std::int32_t window_width()
{
    auto const* w = static_cast<std::int32_t const*>(global::K2FQuery_fwd("window_width", nullptr));
    return w ? *w : -1;
}

void write_to_cout(std::string const& text) { send_text("write_to_cout", text); }
void write_to_cerr(std::string const& text) { send_text("write_to_cerr", text); }
void flush_cout() { global::F2KQuery_fwd("flush_cout", nullptr); }
void flush_cerr() { global::F2KQuery_fwd("flush_cerr", nullptr); }

void write_to_cout_flush(std::string const& text)
{
    write_to_cout(text);
    flush_cout();
}

void write_to_cerr_flush(std::string const& text)
{
    write_to_cerr(text);
    flush_cerr();
}

void write_io_flush(ZELV_IO_IDENDIFIER stream, std::string const& text)
{
    std::int32_t const index = stream;
    stream_write_record rec{&index, &text};
    global::F2KQuery_fwd("write_io_flush", &rec);
}

void clear_zvx(std::string const& name)
{
    global::F2KQuery_fwd("unregister_zvx_function_soft", const_cast<char*>(name.c_str()));
}

std::string get_user_config_dir() { return text_reply("local_data_dir"); }
std::string get_user_config_dir_u() { return text_reply("local_data_dir_u"); }
std::string get_user_cache_dir() { return text_reply("local_cache_dir"); }
std::string get_user_cache_dir_u() { return text_reply("local_cache_dir_u"); }

void feval(std::vector<std::shared_ptr<const za_obj>>& inputs,
           std::vector<std::shared_ptr<za_obj>>& outputs)
{
    if (builtin_function f = fetch_entry(g_feval, "feval_ptr")) f(inputs, outputs);
}

void eval(std::string const& text, std::vector<std::shared_ptr<za_obj>>& outputs)
{
    builtin_function f = fetch_entry(g_eval, "eval_ptr");
    if (!f) return;
    std::vector<std::shared_ptr<const za_obj>> inputs{std::make_shared<za_obj>(text.c_str(), ZA_CHAR)};
    f(inputs, outputs);
}

std::string which(std::string const& name)
{
    auto const* reply =
        static_cast<std::string const*>(global::F2KQuery_fwd("which", const_cast<char*>(name.c_str())));
    if (!reply) return {};
    std::vector<std::string> const parts = split_v(*reply, ':');
    if (parts.size() >= 2 && (parts[0] == "mfunction" || parts[0] == "mscript")) return parts[1];
    return {};
}

namespace {

// A fixed set of names in one text, found through an open-addressed table: a name is hashed
// once and its text compared only with an entry of the same length and hash tag.
class name_set {
public:
    void assign(std::set<std::string> const& names)
    {
        unsigned bits = 4;
        while ((std::size_t{1} << bits) < 4 * names.size()) ++bits;
        slots_.assign(std::size_t{1} << bits, entry{});
        mask_ = slots_.size() - 1;
        shift_ = 64 - bits;
        text_.clear();
        for (std::string const& n : names) {
            if (n.size() > UINT16_MAX) continue;  // no builtin name comes near
            std::uint64_t const h = hash(n);
            std::size_t i = h >> shift_;
            while (slots_[i].used) i = (i + 1) & mask_;
            slots_[i] = entry{static_cast<std::uint32_t>(text_.size()), static_cast<std::uint16_t>(n.size()), tag(h), true};
            text_ += n;
        }
    }
    bool contains(std::string_view name) const
    {
        if (slots_.empty() || name.size() > UINT16_MAX) return false;
        std::uint64_t const h = hash(name);
        std::uint8_t const t = tag(h);
        for (std::size_t i = h >> shift_; slots_[i].used; i = (i + 1) & mask_) {
            entry const& e = slots_[i];
            if (e.tag == t && e.size == name.size() && std::memcmp(text_.data() + e.offset, name.data(), name.size()) == 0)
                return true;
        }
        return false;
    }

private:
    struct entry {
        std::uint32_t offset = 0;
        std::uint16_t size = 0;
        std::uint8_t tag = 0;
        bool used = false;
    };
    // FNV-1a, spread by a multiplicative step: its top bits pick the slot, its low byte is the tag.
    static std::uint64_t hash(std::string_view s)
    {
        std::uint64_t h = 14695981039346656037ull;
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
        return h * 0x9e3779b97f4a7c15ull;
    }
    static std::uint8_t tag(std::uint64_t h) { return static_cast<std::uint8_t>(h); }

    std::vector<entry> slots_;  // a quarter full at most, so a probe ends soon at an unused one
    std::size_t mask_ = 0;
    unsigned shift_ = 64;
    std::string text_;
};

// The builtin names, read on the first call that finds them listed.
name_set g_builtin_names;
bool g_builtin_names_loaded = false;

[[gnu::noinline]] bool load_builtin_names()
{
    auto const* reply = static_cast<std::string const*>(
        global::F2KQuery_fwd("keyword_list", const_cast<std::int32_t*>(&k_builtin_names_selector)));
    if (!reply) return false;
    g_builtin_names.assign(split_s(*reply, ';'));
    g_builtin_names_loaded = true;
    return true;
}

}  // namespace

bool is_builtin_function(std::string const& name)
{
    // exist and which ask on every call.
    if (!g_builtin_names_loaded && !load_builtin_names()) return false;
    return g_builtin_names.contains(name);
}

std::vector<std::string> get_all_variable_names_ws()
{
    auto const* reply = static_cast<std::string const*>(global::F2KQuery_fwd("variable_brief", nullptr));
    std::vector<std::string> result;
    if (!reply) return result;
    std::vector<std::string> const lines = split_v(*reply, '\n');
    if (lines.size() < 2) return result;
    for (std::size_t i = 1; i < lines.size(); i += 2) {
        std::vector<std::string> const seg = split_v(lines[i], ':');
        if (seg.size() >= 2 && !seg[1].empty()) result.push_back(seg[1]);
    }
    return result;
}

}  // namespace zelv
