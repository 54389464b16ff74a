#pragma once
// Messages with positional placeholders ("%2$s ... %1$s"): measure, allocate, format.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace zelv::internal {

int vformat_into(char* buffer, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 0)));

namespace detail {
template <class A>
auto format_arg(const A& a) {
    if constexpr (std::is_same_v<A, std::string>) return a.c_str();
    else return a;
}
}  // namespace detail

// A failed format (an encoding error) raises std::length_error rather than returning a partial text.
template <class... A>
std::string format_positional(const char* format, const A&... args) {
    const int n = vformat_into(nullptr, 0, format, detail::format_arg(args)...);
    if (n < 0) throw std::length_error("format_positional");
    std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
    vformat_into(buffer.data(), buffer.size(), format, detail::format_arg(args)...);
    return std::string(buffer.data(), static_cast<std::size_t>(n));
}

}  // namespace zelv::internal
