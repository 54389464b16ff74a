#pragma once
// Element rules of mod (quotient floored, a nonzero result has the divisor's sign) and rem
// (quotient truncated, a nonzero result has the dividend's sign).
#include <cmath>
#include <limits>
#include <type_traits>

#include "arith/element_rules.hpp"
#include "arith/integer_arith.hpp"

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

// fmod of whole finite values, y nonzero: below 2^63 in magnitude the integer remainder (exact, as
// fmod is, and without its loop), a zero with the dividend's sign as fmod gives it.
inline double whole_fmod(double x, double y) {
    const double ax = std::fabs(x), ay = std::fabs(y);
    if (ax < 0x1p31 && ay < 0x1p31) {
        const int r = static_cast<int>(x) % static_cast<int>(y);
        return r == 0 ? std::copysign(0.0, x) : static_cast<double>(r);
    }
    if (ax < 0x1p63 && ay < 0x1p63) {
        const long long r = static_cast<long long>(x) % static_cast<long long>(y);
        return r == 0 ? std::copysign(0.0, x) : static_cast<double>(r);
    }
    return std::fmod(x, y);
}

// The two rules in double precision; a NaN result is always the positive quiet NaN.
inline double mod_general(double x, double y) {
    if (std::isnan(x) || std::isnan(y)) return quiet_nan;
    if (std::isinf(x)) return y == 0 ? x : quiet_nan;
    if (std::isinf(y)) return x == 0 ? 0.0 : (x * y > 0 ? x : y);
    if (y == 0) return x;
    if (x == y) return 0.0;
    if (whole(x) && whole(y)) {
        // Exact; a zero keeps the sign fmod gives it.
        const double r = whole_fmod(x, y);
        return (r > 0 && y < 0) || (r < 0 && y > 0) ? r + y : r;
    }
    const double q = x / y;
    if (near_multiple(q)) return 0.0;
    return x - floor_small(q) * y;
}

// mod_general, whole operands below 2^31 in magnitude (y nonzero and not x) taken first by the
// int remainder, as mod_general's steps give it.
inline double mod_element(double x, double y) {
    if (std::fabs(x) < 0x1p31 && std::fabs(y) < 0x1p31) {
        const int xi = static_cast<int>(x), yi = static_cast<int>(y);
        if (xi == x && yi == y && yi != 0 && x != y) {
            const int r = xi % yi;
            if (r == 0) return std::copysign(0.0, x);
            return static_cast<double>((r < 0) != (yi < 0) ? r + yi : r);
        }
    }
    return mod_general(x, y);
}

inline double rem_element(double x, double y) {
    if (std::isnan(x) || std::isnan(y) || std::isinf(x)) return quiet_nan;
    if (std::isinf(y)) return x;
    if (y == 0) return quiet_nan;
    if (x == y) return 0.0;
    if (whole(x) && whole(y)) return whole_fmod(x, y);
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

// An integer class met by double (char and logical operands arrive widened to double), in either
// order, with an integer result. Results of 32 bits or less take the double rules, which are exact
// for every integer-valued operand there (fmod is exact); 64-bit results compute with the exact
// values whenever both are whole, and keep the double rule only for a fractional partner. The
// result is then rounded half away from zero and saturated.
namespace mixed {

using exact::i128;
using exact::u128;

template <class T> inline T extreme(bool negative) {
    return negative ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// |x| mod m for a whole double x of any magnitude and 1 <= m < 2^65: x = mantissa * 2^e.
inline u128 whole_mod(double x, u128 m) {
    const exact::split_double d = exact::split(x);
    if (d.exponent < 0) return (u128(d.mantissa) >> -d.exponent) % m;
    u128 r = u128(d.mantissa) % m;
    for (int e = d.exponent; e > 0; e -= 60) r = (r << (e < 60 ? e : 60)) % m;
    return r;
}

constexpr double wide_limit = 0x1p126;  // whole doubles below it are exact in 128 bits

// The double rules, with the division branch's x - n*y formed in one rounding: for an integer
// result that difference is exact (it is a multiple of y's last place below |y|), so rounding it
// to an integer cannot be misled by a product rounded to a half.
template <bool Mod> inline double division_remainder(double x, double y) {
    using namespace remainder;
    if (!std::isfinite(x) || !std::isfinite(y) || y == 0 || x == y || (whole(x) && whole(y)))
        return Mod ? mod_element(x, y) : rem_element(x, y);
    const double q = x / y;
    if (near_multiple(q)) return 0.0;
    return std::fma(-(Mod ? floor_small(q) : trunc_small(q)), y, x);
}

// x rem y and x mod y from the sign of x, |x| mod |y| and y (nonzero).
template <class Out, bool Mod> inline Out from_magnitude(bool x_negative, u128 r, i128 y) {
    i128 v = x_negative ? -i128(r) : i128(r);
    if (Mod && v != 0 && x_negative != (y < 0)) v += y;
    return exact::saturate<Out>(v);
}

// Integer dividend x, double divisor y.
template <class Out, bool Mod, class I> inline Out by_double(I xi, double y) {
    const i128 x = i128(xi);
    if (std::isnan(y)) return 0;
    if (y == 0) return Mod ? exact::saturate<Out>(x) : Out(0);
    const bool whole_y = !std::isinf(y) && remainder::whole(y);
    if (!whole_y && !std::isinf(y)) return remainder::saturate_to<Out>(division_remainder<Mod>(double(xi), y));
    if (std::isinf(y) || std::fabs(y) >= wide_limit) {
        // |y| beyond every integer: the remainder is x, or x + y past the limit of y's sign.
        if (!Mod || x == 0 || (x < 0) == (y < 0)) return exact::saturate<Out>(x);
        return extreme<Out>(y < 0);
    }
    const i128 yi = i128(y);
    return from_magnitude<Out, Mod>(x < 0, exact::magnitude(x) % exact::magnitude(yi), yi);
}

// Double dividend x, integer divisor y.
template <class Out, bool Mod, class I> inline Out of_double(double x, I yi) {
    const i128 y = i128(yi);
    if (std::isnan(x)) return 0;
    if (y == 0) return Mod ? remainder::saturate_to<Out>(x) : Out(0);
    if (std::isinf(x)) return 0;
    if (!remainder::whole(x)) return remainder::saturate_to<Out>(division_remainder<Mod>(x, double(yi)));
    const u128 m = exact::magnitude(y);
    const u128 r = std::fabs(x) < wide_limit ? exact::magnitude(i128(x)) % m : whole_mod(x, m);
    return from_magnitude<Out, Mod>(x < 0, r, y);
}

template <class Out, bool Mod, class A, class B> inline Out apply(A a, B b) {
    if constexpr (sizeof(Out) <= 4) return remainder::saturate_to<Out>(division_remainder<Mod>(double(a), double(b))); else if constexpr (is_int_elem<A>) {
        return by_double<Out, Mod>(a, double(b));
    } else {
        return of_double<Out, Mod>(double(a), b);
    }
}

}  // namespace mixed

// Operands reach these rules as: same-class integers, an integer with a double (either order),
// two chars, two logicals, or doubles and singles (char and logical operands of every other pair
// were widened to double). Single results are the double result rounded once.
struct mod_rule {
    static constexpr long parallel_threshold = 9999;
    template <class Out, class A, class B> Out apply(A a, B b) const {
        using namespace remainder;
        if constexpr (is_int_elem<Out> && std::is_same_v<A, B>) return mod_int<Out>(a, b);
        else if constexpr (is_int_elem<Out>) return mixed::apply<Out, true>(a, b);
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
        if constexpr (is_int_elem<Out> && std::is_same_v<A, B>) return rem_int<Out>(a, b);
        else if constexpr (is_int_elem<Out>) return mixed::apply<Out, false>(a, b);
        else if constexpr (std::is_same_v<A, char> && std::is_same_v<B, char>)
            return rem_int<signed char>(char_value(a), char_value(b));
        else if constexpr (std::is_same_v<A, bool> && std::is_same_v<B, bool>) return 0.0;
        else return static_cast<Out>(rem_element(double(a), double(b)));
    }
};

template <> struct rule_of<arith_op::mod> { using type = mod_rule; };
template <> struct rule_of<arith_op::rem> { using type = rem_rule; };

}  // namespace zelv::internal
