#include "printf_format.hpp"
#include "dynamic_library.hpp"

#include <zelvara/zv_worker/frontend.hpp>
#include <zelvara/zv_worker/text_domain.hpp>

#include <dlfcn.h>

#include <cstdlib>
#include <iostream>
#include <mutex>

namespace {

using engine_fn = void (*)();
using query_fn = void* (*)(const std::string&, void*);

struct frontend_holder {
    zelv::internal::shared_object library;
    engine_fn input_engine = nullptr;
    engine_fn output_engine = nullptr;
    query_fn frontend_query = nullptr;
    bool no_frontend = false;

    void clear_entries()
    {
        input_engine = nullptr;
        output_engine = nullptr;
        frontend_query = nullptr;
    }
};

frontend_holder& holder()
{
    static frontend_holder instance;
    return instance;
}

void close_at_exit()
{
    auto& h = holder();
    h.clear_entries();
#ifdef ZV_CHECKED_BUILD
    // The checked build's leak scan runs after this handler: unmapped, the library's static data
    // would no longer hold what it allocated, and all of it would be reported as lost.
    h.library.keep_mapped();
#endif
    if (!h.library.close())
        std::cerr << h.library.error() << std::endl;
}

template <class Fn>
Fn bind_entry(const zelv::internal::shared_object& library, const char* plain, const char* mangled)
{
    // The loader also searches the library's dependencies, this one among them: an entry found
    // there would be our own trampoline.
    void* address = library.symbol(plain);
    if (!address || !library.owns(address))
        address = library.symbol(mangled);
    if (!address || !library.owns(address))
        return nullptr;
    return reinterpret_cast<Fn>(address);
}


bool leading_int_is_one(const char* value)
{
    if (!value)
        return false;
    char* end = nullptr;
    const long n = std::strtol(value, &end, 10);
    return end != value && n == 1;
}

}  // namespace

void reload_frontend()
{
    // The holder exists before the exit handler is registered, so it is destroyed after it runs.
    auto& h = holder();
    static std::once_flag exit_handler;
    std::call_once(exit_handler, [] { std::atexit(close_at_exit); });

    // The entries point into the old library: forget them before it is unmapped.
    h.clear_entries();
    if (h.library.is_open() && !h.library.close())
        std::cerr << h.library.error() << std::endl;

    const char* selected = std::getenv("ZELV_FRONTEND");
    const std::string file = selected && *selected ? selected : "libzv_io_qt.so";
    h.no_frontend = leading_int_is_one(std::getenv("ZELV_NO_FRONTEND"));

    if (!h.library.open(file, RTLD_LAZY)) {
        std::cout << h.library.error() << std::endl;
        h.library.open("libzaio_qt.so", RTLD_LAZY);
        const std::string hint = zelv::internal::printf_format(
            zelv::worker_gettext("请设置环境变量 [%s] 设定使用前端库文件\n文件名请包含完整的路径或者设置共享库路径\n目前缺省使用的前端是QT图形界面"),
            "ZELV_FRONTEND");
        if (!h.library.is_open() && !h.no_frontend) {
            std::cerr << hint << std::endl;
            std::exit(1);
        }
    }

    if (h.library.is_open()) {
        h.input_engine = bind_entry<engine_fn>(h.library, "start_input_engine", "_Z18start_input_enginev");
        h.output_engine = bind_entry<engine_fn>(h.library, "start_output_engine", "_Z19start_output_enginev");
        h.frontend_query = bind_entry<query_fn>(
            h.library, "K2FQuery", "_Z8K2FQueryRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEPv");
    }

    if (h.no_frontend)
        return;
    const char* missing = nullptr;
    if (!h.input_engine)
        missing = "未能找到符号 'start_input_engine'。";
    else if (!h.output_engine)
        missing = "未能找到符号 'start_output_engine'。";
    else if (!h.frontend_query)
        missing = "未能找到符号 'K2FQuery'。";
    if (missing) {
        std::cerr << zelv::worker_gettext(missing) << std::endl;
        std::exit(1);
    }
}

// With no entry bound (allowed only by ZELV_NO_FRONTEND) the engines return at once and
// queries have no answer.
void* start_inputer(void*)
{
    if (engine_fn fn = holder().input_engine)
        fn();
    return nullptr;
}

void* start_outputer(void*)
{
    if (engine_fn fn = holder().output_engine)
        fn();
    return nullptr;
}

void* K2FQuery(const std::string& key, void* in)
{
    query_fn fn = holder().frontend_query;
    return fn ? fn(key, in) : nullptr;
}

int window_width()
{
    void* answer = K2FQuery("window_width", nullptr);
    return answer ? *static_cast<int*>(answer) : 80;
}

void clear_window()
{
    K2FQuery("clc", nullptr);
}
