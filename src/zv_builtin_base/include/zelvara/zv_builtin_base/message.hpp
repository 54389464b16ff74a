#pragma once
// Translated messages of the builtin libraries (text domain "zelv_builtin"; argument counts
// "zelv_core").
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include <libintl.h>

namespace zelv::internal::msg {

inline const char* tr(const char* id) { return dgettext("zelv_builtin", id); }
inline const char* tr_core(const char* id) { return dgettext("zelv_core", id); }

// printf-style formatting of a translated text; positional placeholders ("%1$s") work.
template <class... A>
std::string format(const char* fmt, A... args) {
    const int n = std::snprintf(nullptr, 0, fmt, args...);
    if (n <= 0) return std::string();
    std::string out(static_cast<size_t>(n), '\0');
    std::snprintf(out.data(), out.size() + 1, fmt, args...);
    return out;
}

template <class... A>
std::string text(const char* id, A... args) {
    if constexpr (sizeof...(A) == 0)
        return tr(id);
    else
        return format(tr(id), args...);
}

template <class... A>
[[noreturn]] void arg_error(const char* id, A... args) {
    throw std::invalid_argument(text(id, args...));
}

template <class... A>
[[noreturn]] void run_error(const char* id, A... args) {
    throw std::runtime_error(text(id, args...));
}

[[noreturn]] inline void core_arg_error(const char* id) { throw std::invalid_argument(tr_core(id)); }

// A user's text as a message quotes it: its first 64 characters, then "..." when it goes on.
inline std::string excerpt(std::string_view text) {
    constexpr int shown = 64;
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A byte that does not continue a UTF-8 sequence starts a character.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++characters > shown)
            return std::string(text.substr(0, i)) + "...";
    }
    return std::string(text);
}

}  // namespace zelv::internal::msg
