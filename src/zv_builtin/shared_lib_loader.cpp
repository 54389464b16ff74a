// Loading this library opens the builtin libraries loaded at start one after the other, each
// registering its builtins from its own start-up code, and registers the index of those opened on
// first use. Nothing is exported.
#include <dlfcn.h>
#include <libintl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>
#include <zelvara/zv_core/program_file.hpp>

#include "deferred_index.hpp"

namespace zelv::internal {

namespace {

using open_error_callback = void (*)(const std::string& library, const std::string& error);

// One opened library; the last copy closes it. Empty when the open failed.
class lib_holder {
public:
    lib_holder(const std::string& file, open_error_callback on_error)
    {
        // Calls bind when first made, as the interpreter library's do.
        if (void* handle = dlopen(file.c_str(), RTLD_LAZY)) {
            handle_ = std::shared_ptr<void>(handle, [](void* h) { dlclose(h); });
            return;
        }
        const char* error = dlerror();
        if (on_error)
            on_error(file, error ? error : "");
    }

    void close() { handle_.reset(); }

private:
    std::shared_ptr<void> handle_;
};

// The running program's folder two levels up; "/" and "\" both separate.
std::string installation_root()
{
    std::error_code ec;
    std::string path = zelv::program_file(ec);
    if (ec)
        return std::string();
    for (int i = 0; i < 2; ++i) {
        const auto cut = path.find_last_of("/\\");
        if (cut == std::string::npos)
            return std::string();
        path.resize(cut);
    }
    return path;
}

// The special functions' library translates its helps in a domain of its own; the index registers
// them in it before the library is opened.
void bind_catalogues(const std::string& root)
{
    const std::string folder = root + "/locale";
    for (const char* domain : {"zelv_builtin", "zelv_scripts", "zelv_builtin_sf"}) {
        bindtextdomain(domain, folder.c_str());
        bind_textdomain_codeset(domain, "UTF-8");
    }
}

// The libraries loaded at start; those of the index follow them.
std::vector<std::string> library_list()
{
    return {"libzv_builtin_base.so"};
}

// The graphical libraries, loaded after the index, only under the graphical front-end.
std::vector<std::string> graphical_library_list()
{
    const char* frontend = std::getenv("ZELV_FRONTEND");
    const bool text_frontend =
        frontend && (std::strstr(frontend, "console") || std::strstr(frontend, "noninteractive"));
    if (text_frontend)
        return {};
    return {"libzv_builtin_graph.so", "libzv_builtin_simulation.so"};
}

void warn_open_failure(const std::string& library, const std::string& error)
{
    const char* format = dgettext("zelv_builtin", "警告：无法打开 %1$s - %2$s");
    const int n = std::snprintf(nullptr, 0, format, library.c_str(), error.c_str());
    std::string text(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    if (n > 0)
        std::snprintf(text.data(), text.size() + 1, format, library.c_str(), error.c_str());
    std::cerr << text << std::endl;
}

}  // namespace

// The opened builtin libraries in opening order; destroyed first to last, so the base
// library is closed first.
class SharedLibLoader {
public:
    SharedLibLoader()
    {
        bind_catalogues(installation_root());
        for (const std::string& name : library_list())
            libraries_.emplace_back(name, &warn_open_failure);
        index_ = register_deferred_index();
        for (const std::string& name : graphical_library_list())
            libraries_.emplace_back(name, &warn_open_failure);
    }

    ~SharedLibLoader()
    {
        for (lib_holder& library : libraries_)
            library.close();
        index_.reset();
    }

    SharedLibLoader(const SharedLibLoader&) = delete;
    SharedLibLoader& operator=(const SharedLibLoader&) = delete;

private:
    std::vector<lib_holder> libraries_;
    std::shared_ptr<deferred_index> index_;
};

namespace {
const SharedLibLoader loader;
}

}  // namespace zelv::internal
