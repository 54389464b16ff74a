// Each exported CBLAS/LAPACKE name is a jump through its slot. A slot starts at its entry's
// binder stub; the first call opens the backend library, looks the name up, fills the slot and
// continues into the real function with the caller's registers and stack untouched. Later calls
// cost one indirect jump.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <zelvara/zv_core/deferred_binding.hpp>

namespace {

// Beside this library, by its full path: a dlopen wrapper in the program (as a checked build's)
// would otherwise search the program's run path rather than this library's.
std::string backend_path()
{
    const std::string file = "libzv_linalg_backend.so";
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&backend_path), &info) || !info.dli_fname)
        return file;
    const std::string self = info.dli_fname;
    const auto slash = self.rfind('/');
    return slash == std::string::npos ? file : self.substr(0, slash + 1) + file;
}

void* backend()
{
    static void* handle = [] {
        void* h = dlopen(backend_path().c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!h) {
            const char* why = dlerror();
            std::fprintf(stderr, "zelvara: cannot load the linear algebra libraries: %s\n", why ? why : "");
            std::abort();
        }
        return h;
    }();
    return handle;
}

}  // namespace

// slot[0] is the jump target, the entry's name follows it.
extern "C" __attribute__((visibility("hidden"))) void* zv_linalg_bind(void** slot)
{
    const char* name = reinterpret_cast<const char*>(slot + 1);
    void* fn = dlsym(backend(), name);
    if (!fn) {
        std::fprintf(stderr, "zelvara: the linear algebra libraries lack %s\n", name);
        std::abort();
    }
    __atomic_store_n(slot, fn, __ATOMIC_RELEASE);
    return fn;
}

ZV_DEFERRED_RESOLVER(zv_linalg_resolve, zv_linalg_bind);

#define ZV_LINALG_ENTRY(n) ZV_DEFERRED_ENTRY(n, zv_linalg_resolve, "", "");
#include "linalg_entries.inc"
