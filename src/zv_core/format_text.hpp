#pragma once
// printf-style formatting into a string of the measured length.
#include <cmath>
#include <cstdio>
#include <string>
#include <type_traits>

namespace zelv::internal {

// A NaN reaches printf without its sign bit, so that it never shows as "-nan" (0/0 sets the
// sign on common hardware); every other argument passes unchanged.
template <class T> T printf_argument(T v) {
    if constexpr (std::is_floating_point_v<T>)
        return std::isnan(v) ? std::copysign(v, T(1)) : v;
    else
        return v;
}

template <class... Args> std::string format_text(const char* fmt, Args... args) {
    char small[128];
    const int n = std::snprintf(small, sizeof small, fmt, printf_argument(args)...);
    if (n < 0) return std::string();
    if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(s.data(), s.size(), fmt, printf_argument(args)...);
    s.resize(static_cast<std::size_t>(n));
    return s;
}

}  // namespace zelv::internal
