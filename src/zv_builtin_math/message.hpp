#pragma once
// Translated messages of the math library (text domain "zelv_builtin").
#include <cstdio>
#include <stdexcept>
#include <string>

#include <libintl.h>

namespace zelv::internal::math_msg {

inline const char* tr(const char* id) { return dgettext("zelv_builtin", id); }

// printf-style formatting of a translated text; positional placeholders ("%1$s") work.
template <class... A>
std::string text(const char* id, A... args) {
    const char* fmt = tr(id);
    if constexpr (sizeof...(A) == 0) {
        return fmt;
    } else {
        int n = std::snprintf(nullptr, 0, fmt, args...);
        if (n <= 0) return std::string();
        std::string out(static_cast<size_t>(n), '\0');
        std::snprintf(out.data(), out.size() + 1, fmt, args...);
        return out;
    }
}

template <class... A>
[[noreturn]] void arg_error(const char* id, A... args) {
    throw std::invalid_argument(text(id, args...));
}

}  // namespace zelv::internal::math_msg
