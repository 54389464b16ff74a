// Each entry point of a library opened on first use is a jump through a slot of this library. A
// slot starts at its entry's binder stub; the first call opens the library, looks the name up,
// fills the slot and goes on into the real function with the caller's registers and stack
// untouched (variadic calls included). Later calls cost one indirect jump. The entries are hidden:
// they bind this library's calls and are seen by no other.
#include "deferred_libraries.hpp"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "format_text.hpp"
#include "fs_message.hpp"

#if defined(ZV_FS_DEFERRED_LIBRARIES)

#include <zelvara/zv_core/deferred_binding.hpp>
#include <zelvara/zv_core/library_path.hpp>

// A library's run-time name; ours lie beside this library.
struct zv_fs_library {
    const char* name;
    bool ours;
};

extern "C" {
__attribute__((visibility("hidden"))) extern const zv_fs_library zv_fs_transfers_library{ZV_LIBCURL_SONAME, false};
__attribute__((visibility("hidden"))) extern const zv_fs_library zv_fs_archives_library{ZV_LIBARCHIVE_SONAME, false};
// The application library brings in the media framework and its object system.
__attribute__((visibility("hidden"))) extern const zv_fs_library zv_fs_audio_library{ZV_GSTAPP_SONAME, false};
__attribute__((visibility("hidden"))) extern const zv_fs_library zv_fs_workbook_library{"libzv_workbook.so", true};
// The MAT-file library brings in the extension interface and the compression libraries.
__attribute__((visibility("hidden"))) extern const zv_fs_library zv_fs_matfiles_library{"libMatStore.so", true};
__attribute__((visibility("hidden"))) extern const zv_fs_library zv_fs_extension_library{"libzvx.so", true};
__attribute__((visibility("hidden"))) extern const zv_fs_library zv_fs_events_library{ZV_LIBUV_SONAME, false};
__attribute__((visibility("hidden"))) extern const zv_fs_library zv_fs_gzip_library{ZV_ZLIB_SONAME, false};
}

namespace {

std::string library_file(const zv_fs_library& library) {
    return library.ours ? zelv::path_beside_library(reinterpret_cast<const void*>(&library_file), library.name)
                        : std::string(library.name);
}

void* open_library(const std::string& file) { return dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE); }

}  // namespace

namespace zelv::fs {

void require_library(deferred_library which) {
    const zv_fs_library& library = which == deferred_library::transfers ? zv_fs_transfers_library
                                   : which == deferred_library::archives ? zv_fs_archives_library
                                                                          : zv_fs_audio_library;
    const std::string file = library_file(library);
    if (open_library(file)) return;
    const char* why = dlerror();
    const std::string what = file + " - " + (why ? why : "");
    throw std::runtime_error(formatText(tr("无法加载 %s"), what.c_str()));
}

}  // namespace zelv::fs

// slot[0] is the jump target, slot[1] the library; the entry's name follows.
extern "C" __attribute__((visibility("hidden"))) void* zv_fs_bind(void** slot) {
    const auto* library = static_cast<const zv_fs_library*>(slot[1]);
    const char* name = reinterpret_cast<const char*>(slot + 2);
    const std::string file = library_file(*library);
    void* handle = open_library(file);
    void* fn = handle ? dlsym(handle, name) : nullptr;
    if (!fn) {
        const char* why = dlerror();
        std::fprintf(stderr, "zelvara: cannot bind %s of %s: %s\n", name, file.c_str(), why ? why : "");
        std::abort();
    }
    __atomic_store_n(slot, fn, __ATOMIC_RELEASE);
    return fn;
}

ZV_DEFERRED_RESOLVER(zv_fs_resolve, zv_fs_bind);

// slot_data is the entry's library.
#define ZV_FS_ENTRY(library, n) \
    ZV_DEFERRED_ENTRY(n, zv_fs_resolve, ".quad zv_fs_" #library "_library\n", ".hidden " #n "\n");
#include "deferred_entries.inc"

#else

namespace zelv::fs {

// Linked directly: loaded with this library.
void require_library(deferred_library) {}

}  // namespace zelv::fs

#endif
