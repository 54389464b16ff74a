#pragma once
// Messages of the language-construct builtins: counts in "zelv_core", the rest in "zelv_builtin".
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <libintl.h>

namespace zelv {
class za_obj;
}

namespace zelv::internal::misc {

inline const char* tr(const char* id) { return dgettext("zelv_builtin", id); }
inline const char* core_tr(const char* id) { return dgettext("zelv_core", id); }

// printf-style formatting: a first pass measures, a second writes.
template <class... A>
std::string format(const char* fmt, A... args)
{
    const int n = std::snprintf(nullptr, 0, fmt, args...);
    if (n <= 0)
        return std::string();
    std::string out(static_cast<std::size_t>(n), '\0');
    std::snprintf(out.data(), out.size() + 1, fmt, args...);
    return out;
}

template <class... A>
[[noreturn]] void arg_error(const char* id, A... args)
{
    if constexpr (sizeof...(A) == 0)
        throw std::invalid_argument(tr(id));
    else
        throw std::invalid_argument(format(tr(id), args...));
}

template <class... A>
[[noreturn]] void run_error(const char* id, A... args)
{
    if constexpr (sizeof...(A) == 0)
        throw std::runtime_error(tr(id));
    else
        throw std::runtime_error(format(tr(id), args...));
}

using inputs_t = std::vector<std::shared_ptr<const za_obj>>;
using outputs_t = std::vector<std::shared_ptr<za_obj>>;

// The four count messages, checked in the usual order; a negative bound means "no limit".
inline void check_counts(std::size_t nin, long min_in, long max_in, std::size_t nout, long min_out, long max_out)
{
    if (min_in >= 0 && static_cast<long>(nin) < min_in)
        throw std::invalid_argument(core_tr("输入参数过少。"));
    if (max_in >= 0 && static_cast<long>(nin) > max_in)
        throw std::invalid_argument(core_tr("输入参数过多。"));
    if (min_out >= 0 && static_cast<long>(nout) < min_out)
        throw std::invalid_argument(core_tr("输出参数过少。"));
    if (max_out >= 0 && static_cast<long>(nout) > max_out)
        throw std::invalid_argument(core_tr("输出参数过多。"));
}

}  // namespace zelv::internal::misc
