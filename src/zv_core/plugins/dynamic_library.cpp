// Dynamic loader calls.
#include "plugins/dynamic_library.hpp"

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
