#pragma once
// printf-style formatting into a string of the measured length.
#include <cstdio>
#include <string>

namespace zelv::internal {

template <class... Args> std::string format_text(const char* fmt, Args... args) {
    char small[128];
    const int n = std::snprintf(small, sizeof small, fmt, args...);
    if (n < 0) return std::string();
    if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(s.data(), s.size(), fmt, args...);
    s.resize(static_cast<std::size_t>(n));
    return s;
}

}  // namespace zelv::internal
