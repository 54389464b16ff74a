#pragma once
// Element rules of mod (quotient floored, a nonzero result has the divisor's sign) and rem
// (quotient truncated, a nonzero result has the dividend's sign).
#include <cmath>
#include <limits>
#include <type_traits>

#include "arith/element_rules.hpp"

namespace zelv::internal {

namespace remainder {

inline constexpr double quiet_nan = std::numeric_limits<double>::quiet_NaN();

// Truncation of a finite value below 2^52 in magnitude through a 64-bit integer, keeping the
// sign of a zero: exact, and with no library call (trunc, round and floor are calls here).
inline double trunc_small(double v) { return std::copysign(static_cast<double>(static_cast<long>(v)), v); }

// Finite values only; every double from 2^52 on is whole.
inline bool whole(double v) { return !(std::fabs(v) < 0x1p52) || trunc_small(v) == v; }

// A quotient within a relative 2^-52 of a whole number counts as an exact multiple; so does one
// that overflowed, like every quotient of magnitude 2^52 or more. A zero quotient fails the test.
inline bool near_multiple(double q) {
    if (!(std::fabs(q) < 0x1p52)) return true;
    const double t = trunc_small(q);
    const double f = q - t;  // exact
    const double nearest = t + (f >= 0.5 ? 1.0 : (f <= -0.5 ? -1.0 : 0.0));
    return std::fabs((q - nearest) / q) < 0x1p-52;
}

// Quotients below 2^52 in magnitude (near_multiple has taken the others).
inline double floor_small(double q) {
    const double t = trunc_small(q);
    return t > q ? t - 1 : t;
}

// The two rules in double precision; a NaN result is always the positive quiet NaN.
inline double mod_element(double x, double y) {
    if (std::isnan(x) || std::isnan(y)) return quiet_nan;
    if (std::isinf(x)) return y == 0 ? x : quiet_nan;
    if (std::isinf(y)) return x == 0 ? 0.0 : (x * y > 0 ? x : y);
    if (y == 0) return x;
    if (x == y) return 0.0;
    if (whole(x) && whole(y)) {
        // Exact; a zero keeps the sign fmod gives it.
        const double r = std::fmod(x, y);
        return (r > 0 && y < 0) || (r < 0 && y > 0) ? r + y : r;
    }
    const double q = x / y;
    if (near_multiple(q)) return 0.0;
    return x - floor_small(q) * y;
}

inline double rem_element(double x, double y) {
    if (std::isnan(x) || std::isnan(y) || std::isinf(x)) return quiet_nan;
    if (std::isinf(y)) return x;
    if (y == 0) return quiet_nan;
    if (x == y) return 0.0;
    if (whole(x) && whole(y)) return std::fmod(x, y);
    const double q = x / y;
    if (near_multiple(q)) return 0.0;
    return x - trunc_small(q) * y;
}

// A double brought into an integer class: NaN gives 0, values at or beyond a limit (compared
// with the nearest double at or above it) saturate, the rest round half away from zero.
template <class T> inline T saturate_to(double r) {
    constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
    constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
    if (std::isnan(r)) return 0;
    if (r >= hi) return std::numeric_limits<T>::max();
    if (r <= lo) return std::numeric_limits<T>::min();
    return static_cast<T>(std::round(r));
}

// Same-class integers. Narrow signed values divide in 32 bits, where the most negative value by
// -1 is defined; int32 and int64 never divide by -1, whose remainder is always 0.
template <class T> inline T mod_int(T x, T y) {
    if (y == 0) return x;
    if constexpr (std::is_unsigned_v<T>) {
        return x % y;
    } else {
        using W = std::conditional_t<(sizeof(T) < 4), int, T>;
        if (y == -1) return 0;
        const W r = W(x) % W(y);
        return static_cast<T>(r != 0 && ((r < 0) != (y < 0)) ? r + W(y) : r);
    }
}

template <class T> inline T rem_int(T x, T y) {
    if (y == 0) return 0;
    if constexpr (std::is_unsigned_v<T>) {
        return x % y;
    } else {
        using W = std::conditional_t<(sizeof(T) < 4), int, T>;
        if (y == -1) return 0;
        return static_cast<T>(W(x) % W(y));
    }
}

inline signed char char_value(char c) { return static_cast<signed char>(c); }

}  // namespace remainder

// Operands reach these rules as: same-class integers, a signed integer with a double divisor,
// two chars, two logicals, or doubles and singles (char and logical operands of every other pair
// were widened to double). Single results are the double result rounded once.
struct mod_rule {
    static constexpr long parallel_threshold = 9999;
    template <class Out, class A, class B> Out apply(A a, B b) const {
        using namespace remainder;
        if constexpr (is_int_elem<Out> && std::is_same_v<A, B>) return mod_int<Out>(a, b);
        else if constexpr (is_int_elem<Out>) return b == 0 ? a : saturate_to<Out>(mod_element(double(a), b));
        else if constexpr (std::is_same_v<A, char> && std::is_same_v<B, char>)
            return mod_int<signed char>(char_value(a), char_value(b));
        else if constexpr (std::is_same_v<A, bool> && std::is_same_v<B, bool>) return b ? 0.0 : double(a);
        else return static_cast<Out>(mod_element(double(a), double(b)));
    }
};

struct rem_rule {
    static constexpr long parallel_threshold = 9999;
    template <class Out, class A, class B> Out apply(A a, B b) const {
        using namespace remainder;
        if constexpr (is_int_elem<Out> && std::is_same_v<A, B>) {
            return rem_int<Out>(a, b);
        } else if constexpr (is_int_elem<Out>) {
            // An infinite divisor keeps the dividend exactly, also an int64 beyond 2^53.
            if (std::isinf(b)) return a;
            return b == 0 ? Out(0) : saturate_to<Out>(rem_element(double(a), b));
        } else if constexpr (std::is_same_v<A, char> && std::is_same_v<B, char>) {
            return rem_int<signed char>(char_value(a), char_value(b));
        } else if constexpr (std::is_same_v<A, bool> && std::is_same_v<B, bool>) {
            return 0.0;
        } else {
            return static_cast<Out>(rem_element(double(a), double(b)));
        }
    }
};

template <> struct rule_of<arith_op::mod> { using type = mod_rule; };
template <> struct rule_of<arith_op::rem> { using type = rem_rule; };

}  // namespace zelv::internal
