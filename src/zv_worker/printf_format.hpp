#pragma once

#include <cstdio>
#include <string>

namespace zelv::internal {

// printf-style formatting into a string of exactly the formatted length.
template <class... Args>
std::string printf_format(const char* fmt, Args... args)
{
    const int length = std::snprintf(nullptr, 0, fmt, args...);
    if (length < 1)
        return {};
    std::string out(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(out.data(), out.size(), fmt, args...);
    out.resize(static_cast<size_t>(length));
    return out;
}

}  // namespace zelv::internal
