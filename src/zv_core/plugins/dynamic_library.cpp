// Dynamic loader calls.
#include "plugins/dynamic_library.hpp"

#include <zelvara/zv_core/library_path.hpp>

#include <dlfcn.h>

namespace zelv::internal {

void* dynamic_library::open(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }

void* dynamic_library::symbol(void* lib, const char* name) { return lib ? dlsym(lib, name) : nullptr; }

void dynamic_library::close(void* lib)
{
    if (lib) dlclose(lib);
}

std::string dynamic_library::error()
{
    const char* e = dlerror();
    return e ? e : "";
}

}  // namespace zelv::internal

namespace zelv {

std::string path_beside_library(const void* anchor, const std::string& file)
{
    Dl_info info{};
    if (!dladdr(anchor, &info) || !info.dli_fname) return file;
    const std::string self = info.dli_fname;
    const auto slash = self.rfind('/');
    return slash == std::string::npos ? file : self.substr(0, slash + 1) + file;
}

}  // namespace zelv
