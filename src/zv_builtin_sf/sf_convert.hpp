#pragma once
// Element conversions of the special functions: to the double of a real parameter, to the
// 32-bit integer of an integer parameter, to the single of a single result. A floating value
// reaches an integer only through truncate_toward_zero, which names NaN and the values beyond
// the signed 64-bit range instead of casting them.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace zelv::sf {

struct truncation {
    enum class kind { in_range, nan, below, above };
    kind where;
    std::int64_t value;  // the truncated value while in range, else 0
};

inline truncation truncate_toward_zero(double v) {
    if (std::isnan(v)) return {truncation::kind::nan, 0};
    const double t = std::trunc(v);
    if (t < -0x1p63) return {truncation::kind::below, 0};
    if (t >= 0x1p63) return {truncation::kind::above, 0};
    return {truncation::kind::in_range, static_cast<std::int64_t>(t)};
}

// A real parameter: int32 and single exactly, int64 to the nearest double (ties to even).
struct real_role {
    template <class T> static double convert(T v) { return static_cast<double>(v); }
};

// An integer parameter: int32 as it is, int64 by its low 32 bits read as two's complement,
// floating values truncated toward zero; NaN, the infinities and truncations outside the 32-bit
// range give -2147483648.
struct int_role {
    template <class T> static int convert(T v) {
        if constexpr (std::is_same_v<T, int>) {
            return v;
        } else if constexpr (std::is_same_v<T, long>) {
            return static_cast<int>(static_cast<std::uint32_t>(v));
        } else {
            const truncation t = truncate_toward_zero(static_cast<double>(v));
            constexpr int lowest = std::numeric_limits<int>::min();
            if (t.where != truncation::kind::in_range || t.value < lowest || t.value > std::numeric_limits<int>::max())
                return lowest;
            return static_cast<int>(t.value);
        }
    }
};

// An order or degree: as int_role, except that an int64 outside the 32-bit range gives
// -2147483648 like an out-of-range double, so that GSL refuses it instead of reading its low bits.
struct order_role {
    template <class T> static int convert(T v) {
        if constexpr (std::is_same_v<T, long>) {
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return std::numeric_limits<int>::min();
            return static_cast<int>(v);
        } else {
            return int_role::convert(v);
        }
    }
};

// An operand read once, as a scalar, by the builtin's own preparation.
struct selector_role {};

template <class Role> inline constexpr bool is_selector = std::is_same_v<Role, selector_role>;

// The nearest single, ties to even; beyond the single range an infinity of the value's sign.
inline float narrow_to_single(double v) {
    constexpr double largest = std::numeric_limits<float>::max();
    // Halfway between the largest single and the next power of two rounds up, to infinity.
    constexpr double rounds_to_infinity = 0x1.ffffffp127;
    if (std::fabs(v) > largest) [[unlikely]] {
        const float big = std::fabs(v) >= rounds_to_infinity ? std::numeric_limits<float>::infinity()
                                                             : std::numeric_limits<float>::max();
        return std::signbit(v) ? -big : big;
    }
    return static_cast<float>(v);
}

// A computed value stored in the result's element type; an integer type takes it truncated
// toward zero, NaN as 0 and values beyond its range as its nearest end.
template <class R> R store_as(double v) {
    if constexpr (std::is_same_v<R, float>) {
        return narrow_to_single(v);
    } else if constexpr (std::is_integral_v<R>) {
        const truncation t = truncate_toward_zero(v);
        constexpr std::int64_t lowest = std::numeric_limits<R>::min(), highest = std::numeric_limits<R>::max();
        switch (t.where) {
        case truncation::kind::nan: return 0;
        case truncation::kind::below: return static_cast<R>(lowest);
        case truncation::kind::above: return static_cast<R>(highest);
        default: return static_cast<R>(std::clamp(t.value, lowest, highest));
        }
    } else {
        return v;
    }
}
template <class R> R store_as(std::complex<double> v) {
    if constexpr (std::is_same_v<R, std::complex<float>>) return {narrow_to_single(v.real()), narrow_to_single(v.imag())};
    else return v;
}

// One of the choices 0 .. n-1 that a selector value equals, compared in its own type (-0 equals
// 0; NaN and fractions equal nothing); -1 when it equals none.
template <class T> int choice_of(T v, int n) {
    for (int c = 0; c < n; ++c)
        if (v == static_cast<T>(c)) return c;
    return -1;
}

}  // namespace zelv::sf
