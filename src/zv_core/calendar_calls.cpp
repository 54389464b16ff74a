// Opens the calendar library on first need.
#include <zelvara/zv_core/calendar_calls.hpp>

#include <zelvara/zv_core/library_path.hpp>

#include <dlfcn.h>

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
    if (!calls)
        throw std::runtime_error("cannot open the calendar library " + path + (why ? std::string(": ") + why : ""));
    return calls;
}

}  // namespace

const calendar_calls& calendar() {
    // A failed open throws out of the initialisation, so the next call tries again.
    static const calendar_calls* const calls = open_calendar();
    return *calls;
}

}  // namespace zelv
