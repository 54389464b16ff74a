#include "format_text.hpp"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace zelv::fs {

int formatBuffer(char* buffer, std::size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, size, format, args);
    va_end(args);
    return n;
}

std::string formatText(const char* format, const char* text) {
    const int n = formatBuffer(nullptr, 0, format, text);
    // An encoding error leaves the template as it is rather than losing the message.
    if (n < 0) return format;
    std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
    formatBuffer(buffer.data(), buffer.size(), format, text);
    return std::string(buffer.data(), static_cast<std::size_t>(n));
}

}  // namespace zelv::fs
