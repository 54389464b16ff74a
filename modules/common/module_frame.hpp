#pragma once
// What every extension module shares: the reading of its inputs and its message catalogue.
// Internal linkage throughout, so that each loaded module keeps its own state.
#include <libintl.h>

#include <cmath>
#include <cstddef>
#include <mutex>
#include <string>

#include <zelvara/zvx/zvx.hpp>

namespace {

// The module's translation of its messages; a module without a text domain keeps them as written.
const char* (*module_translate)(const char*) = [](const char* message) { return message; };

[[noreturn]] void module_error(const char* module, const char* message)
{
    zxErrMsgTxt((std::string(module) + ": " + module_translate(message)).c_str());
}

[[maybe_unused]] void require_inputs(const char* module, int nrhs, int least)
{
    if (nrhs < least) module_error(module, "输入参数太少。");
}

// The elements of a real double array of at least count elements; an error for anything else.
// The getter answers null for every other class (and for a real double array without elements,
// which the class test then tells apart).
[[maybe_unused, gnu::always_inline]] inline const double* doubles(const char* module, const zxArray* a,
                                                                  std::size_t count)
{
    const double* elements = zxGetDoublesRO(a);
    if (!elements && !zxIsRealDouble(a)) module_error(module, "输入必须为实数双精度数组。");
    if (zxGetNumberOfElements(a) < count) module_error(module, "输入的元素个数不足。");
    return elements;
}

// The first element truncated toward zero.
[[maybe_unused]] double first_truncated(const zxArray* a) { return std::trunc(zxGetScalar(a)); }

}  // namespace

// The module's translation routine in its text domain, bound to <root>/locale (UTF-8) on the
// first translation of the loaded module.
#define ZV_MODULE_TEXT_DOMAIN(domain)                                         \
    namespace {                                                               \
    void bind_module_text_domain()                                            \
    {                                                                         \
        static std::string root;                                              \
        root = zxGetZelvaraRoot();                                            \
        bindtextdomain(domain, (root + "/locale").c_str());                   \
        bind_textdomain_codeset(domain, "UTF-8");                             \
    }                                                                         \
    }                                                                         \
    extern "C" const char* dgettext_init(const char* message)                 \
    {                                                                         \
        static std::once_flag once;                                           \
        std::call_once(once, bind_module_text_domain);                        \
        return dgettext(domain, message);                                     \
    }                                                                         \
    namespace {                                                               \
    const bool module_messages_translated = (module_translate = dgettext_init, true); \
    }
