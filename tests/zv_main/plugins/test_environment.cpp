// Process set-up shared by the plug-in tests: a scratch home (the settings file, which holds the
// default key of encrypted files, lives there) and the fake plug-in root. The libraries read the
// home while they load, before any code here runs, so the program starts itself again with the
// scratch home in place. It also answers the runtime's toolbox list, which the toolbox registry
// reads once.
#include <zelvara/zv_worker/query_registry.hpp>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The runtime's toolbox list as the tests see it: 9 has a secret that does not convert.
std::string toolbox_answer(const std::string& key, std::int32_t id) {
    const std::string good(512, 'a');
    if (key == "toolbox_name")
        switch (id) {
        case 3: return "Signal Tools";
        case 7: return "Mod Box";
        case 8: return "Clash";
        case 9: return "Bad";
        case 11: return "Ghost";
        default: return "";
        }
    if (key == "lookup_toolbox_path_by_id")
        switch (id) {
        case 3: return "Signal";
        case 7: return "Mod";
        case 8: return "Opt";
        case 9: return "Bad";
        case 11: return "Ghost";
        default: return "";
        }
    return id == 9 ? good.substr(1) : good;
}

bool answer_text(std::string& stored, void*& out) {
    if (out)
        *static_cast<std::string*>(out) = stored;
    else
        out = &stored;
    return true;
}

template <const char* Key>
bool fake_toolbox_key(void* in, void*& out) {
    static std::string stored;
    stored = toolbox_answer(Key, *static_cast<const std::int32_t*>(in));
    return answer_text(stored, out);
}

constexpr char name_key[] = "toolbox_name";
constexpr char path_key[] = "lookup_toolbox_path_by_id";
constexpr char secret_key[] = "lookup_toolbox_secret_by_id";

bool fake_toolbox_ids(void*, void*& out) {
    static std::string stored = "3|0|abc|7|8|9|11";
    return answer_text(stored, out);
}

// One home per process (exec keeps the process id): tests run in parallel.
const std::string& scratch_home() {
    static const std::string home = ZV_PLUGINS_TEST_HOME "/" + std::to_string(::getpid());
    return home;
}

void restart_with_scratch_home() {
    const std::string& home = scratch_home();
    const char* current = std::getenv("HOME");
    if (current && home == current) {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratch_home(), ec);
        });
        return;
    }
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(cmdline)), std::istreambuf_iterator<char>());
    std::vector<std::string> words;
    for (std::size_t start = 0; start < all.size();) {
        const std::size_t end = all.find('\0', start);
        words.push_back(all.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    setenv("HOME", home.c_str(), 1);
    execv("/proc/self/exe", argv.data());
    std::abort();  // the tests must never run against the user's own settings
}

const bool environment_ready = [] {
    restart_with_scratch_home();
    setenv("ZELV_PLUGIN_PATH", ZV_PLUGINS_FAKE_ROOT, 1);
    zelv::register_export_function("available_toolbox_id", fake_toolbox_ids);
    zelv::register_export_function(name_key, fake_toolbox_key<name_key>);
    zelv::register_export_function(path_key, fake_toolbox_key<path_key>);
    zelv::register_export_function(secret_key, fake_toolbox_key<secret_key>);
    return true;
}();

}  // namespace
