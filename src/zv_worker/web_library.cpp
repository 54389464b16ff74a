#include "web_library.hpp"

#include "printf_format.hpp"

#include <zelvara/zv_worker/output_channel.hpp>
#include <zelvara/zv_worker/query_registry.hpp>
#include <zelvara/zv_worker/text_domain.hpp>
#include <zelvara/zv_core/library_path.hpp>

#include <dlfcn.h>

#include <iterator>
#include <string>
#include <utility>

namespace zelv {

namespace internal {

namespace {

constexpr const char* web_library_name = "libzv_web.so";

// Beside this library.
std::string web_library_path() { return path_beside_library(reinterpret_cast<const void*>(&web_library_path), web_library_name); }

}  // namespace

void* web_library()
{
    // Kept until exit, as the server thread may run until then.
    static void* const handle = dlopen(web_library_path().c_str(), RTLD_LAZY | RTLD_NODELETE);
    return handle ? handle : loaded_web_library();
}

void* loaded_web_library()
{
    return dlopen(web_library_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace internal

namespace {

constexpr const char* update_keys[] = {"get_lastversion", "download_lastverison", "terminate_download_lastversion",
                                       "get_download_progress", "free_updatememory"};

// Stands for an update key until the library is loaded: loading it registers the library's own
// handler in place of this one, which then takes the call.
template <int N> bool load_and_call(void* in, void*& out)
{
    if (internal::web_library()) {
        const export_function fn = get_export_function(update_keys[N]);
        if (fn && fn != &load_and_call<N>)
            return fn(in, out);
    }
    io::write_err_flush(
        internal::printf_format(worker_gettext("内部错误：指令 [%s] 对应的函数没有注册。\n"), update_keys[N]));
    return false;
}

template <int... N> void register_update_keys(std::integer_sequence<int, N...>)
{
    (register_export_function(update_keys[N], load_and_call<N>), ...);
}

struct registrar {
    registrar() { register_update_keys(std::make_integer_sequence<int, std::size(update_keys)>()); }
} const registered;

}  // namespace
}  // namespace zelv
