/*
 * Forwards variadic arguments to vsnprintf; a null buffer with size 0 only measures the length
 * needed.
 */
#include "positional_format.hpp"

#include <cstdarg>
#include <cstdio>

namespace zelv::internal {

int vformat_into(char* buffer, std::size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, size, format, args);
    va_end(args);
    return n;
}

}  // namespace zelv::internal
