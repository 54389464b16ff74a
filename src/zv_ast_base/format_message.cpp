/*
 * Formats in two passes: the first only measures, the second writes into a buffer of that length
 * plus the terminating NUL.
 */
#include "format_message.hpp"

#include <cstdio>
#include <vector>

namespace zelv::internal {

std::string format_message(const char* format, const std::string& arg) {
    const int n = std::snprintf(nullptr, 0, format, arg.c_str());
    if (n < 0) return format;
    std::vector<char> buf(static_cast<std::size_t>(n) + 1);
    std::snprintf(buf.data(), buf.size(), format, arg.c_str());
    return std::string(buf.data(), static_cast<std::size_t>(n));
}

}  // namespace zelv::internal
