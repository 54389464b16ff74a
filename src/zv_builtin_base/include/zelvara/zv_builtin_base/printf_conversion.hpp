#pragma once
// One printf conversion applied to one argument list, shared by every builtin that formats a
// single conversion: short texts go through a local buffer, a longer one is measured there and
// formatted a second time in place.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace zelv::internal {

// Appends the formatted text to out; returns the formatter's length, negative on its failure
// (out is then unchanged).
template <class... A>
int append_conversion(std::string& out, const char* spec, A... args) {
    char local[128];
    const int n = std::snprintf(local, sizeof local, spec, args...);
    if (n < 0) return n;
    if (static_cast<std::size_t>(n) < sizeof local) {
        out.append(local, static_cast<std::size_t>(n));
        return n;
    }
    const std::size_t len = out.size();
    out.resize(len + static_cast<std::size_t>(n));
    std::snprintf(out.data() + len, static_cast<std::size_t>(n) + 1, spec, args...);
    return n;
}

// True when a run of width or precision digits names a value above limit (leading zeros
// ignored); the run may be of any length.
bool field_digits_exceed(std::string_view digits, long limit);

}  // namespace zelv::internal
