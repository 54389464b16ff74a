#pragma once
// Conversion of stored numbers into element buffers, one template over the target types.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "format.hpp"

namespace matstore {

// A floating value into an integer target: truncation toward zero; values outside the range
// (and NaN) go through a signed 32- or 64-bit integer that holds its lowest value for them.
template <class T, class S> T float_to_int(S v)
{
    if constexpr (sizeof(T) == 8) {
        if (!(v > -9223372036854775808.0 && v < 9223372036854775808.0))
            return static_cast<T>(std::numeric_limits<std::int64_t>::min());
        return static_cast<T>(static_cast<std::int64_t>(v));
    } else {
        if (!(v > -2147483649.0 && v < 2147483648.0)) return static_cast<T>(std::numeric_limits<std::int32_t>::min());
        return static_cast<T>(static_cast<std::int32_t>(v));
    }
}

template <class T, class S> void convert_run(const char* src, std::size_t n, T* dst)
{
    if constexpr (std::is_same_v<S, T> || (sizeof(S) == 1 && sizeof(T) == 1)) {
        if (n) std::memcpy(dst, src, n * sizeof(T));
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            S v;
            std::memcpy(&v, src + i * sizeof(S), sizeof(S));
            if constexpr (std::is_floating_point_v<S> && std::is_integral_v<T>)
                dst[i] = float_to_int<T>(v);
            else
                dst[i] = static_cast<T>(v);
        }
    }
}

// Converts the n values stored with type t at src into dst; false for a type that holds no numbers.
template <class T> bool convert_into(const char* src, std::size_t n, std::uint32_t t, T* dst)
{
    switch (t) {
    case miINT8: case miUTF8: case miUTF16: convert_run<T, std::int8_t>(src, n, dst); return true;
    case miUINT8: convert_run<T, std::uint8_t>(src, n, dst); return true;
    case miINT16: convert_run<T, std::int16_t>(src, n, dst); return true;
    case miUINT16: convert_run<T, std::uint16_t>(src, n, dst); return true;
    case miINT32: convert_run<T, std::int32_t>(src, n, dst); return true;
    case miUINT32: convert_run<T, std::uint32_t>(src, n, dst); return true;
    case miSINGLE: convert_run<T, float>(src, n, dst); return true;
    case miDOUBLE: convert_run<T, double>(src, n, dst); return true;
    case miINT64: convert_run<T, std::int64_t>(src, n, dst); return true;
    case miUINT64: convert_run<T, std::uint64_t>(src, n, dst); return true;
    default: return false;
    }
}

}  // namespace matstore
