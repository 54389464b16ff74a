// Opens the calendar library on first need.
#include <zelvara/zv_core/calendar_calls.hpp>

#include <zelvara/zv_core/library_path.hpp>

#include "format_text.hpp"

#include <dlfcn.h>
#include <libintl.h>

#include <stdexcept>

namespace zelv {

namespace {

const calendar_calls* open_calendar() {
    const std::string path = path_beside_library(reinterpret_cast<const void*>(&calendar), "libzv_calendar.so");
    void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    const char* why = nullptr;
    const calendar_calls* calls = nullptr;
    if (!lib) {
        why = dlerror();
    } else if (void* entry = dlsym(lib, "zv_calendar_calls")) {
        calls = reinterpret_cast<const calendar_calls* (*)()>(entry)();
    } else {
        why = dlerror();
    }
    if (!calls) {
        const std::string what = path + " - " + (why ? why : "");
        throw std::runtime_error(internal::format_text(dgettext("zelv_core", "无法加载 %s"), what.c_str()));
    }
    return calls;
}

}  // namespace

const calendar_calls& calendar() {
    // A failed open throws out of the initialisation, so the next call tries again.
    static const calendar_calls* const calls = open_calendar();
    return *calls;
}

}  // namespace zelv
