#pragma once
// Element rules of the elementwise power. Integer results are the exact power rounded half away
// from zero and saturated at the type's limits, formed by square-and-multiply; floating results
// come from the math library behind a NaN guard.
#include <cmath>
#include <complex>
#include <limits>
#include <type_traits>

#include "arith/element_rules.hpp"

namespace zelv::internal::power_rules {

using exact::i128;
using u128 = unsigned __int128;

// Beyond every integer limit.
inline constexpr u128 beyond = u128(1) << 70;

template <class T> T quiet_nan() { return std::numeric_limits<T>::quiet_NaN(); }

template <class T> constexpr bool is_floating_elem = std::is_floating_point_v<T>;

template <class T> bool is_nan_elem(T x) {
    if constexpr (is_floating_elem<T>) return std::isnan(x);
    else if constexpr (is_complex_elem<T>) return std::isnan(x.real()) || std::isnan(x.imag());
    else return false;
}

// b^e (e given by magnitude and sign) exactly, then rounded half away from zero and saturated.
template <class T> T exact_power(i128 b, u128 e, bool negative_exponent) {
    if (e == 0) return T(1);
    const bool odd = (e & 1) != 0;
    const bool negative_result = b < 0 && odd;
    if (negative_exponent) {
        if (b == 0) return std::numeric_limits<T>::max();
        if (b == 1 || b == -1) return exact::saturate<T>(negative_result ? -1 : 1);
        // +-1/2 is the only reciprocal power that rounds away from 0.
        if ((b == 2 || b == -2) && e == 1) return exact::saturate<T>(negative_result ? -1 : 1);
        return T(0);
    }
    if (b == 0 || b == 1) return T(b);
    if (b == -1) return exact::saturate<T>(negative_result ? -1 : 1);
    u128 base = b < 0 ? u128(-b) : u128(b), acc = 1;
    for (;;) {
        if (e & 1) {
            if (acc > beyond / base) {
                acc = beyond;
                break;
            }
            acc *= base;
        }
        e >>= 1;
        if (e == 0) break;
        // A further bit remains, so the power exceeds base^2.
        if (base > beyond / base) {
            acc = beyond;
            break;
        }
        base *= base;
    }
    return exact::saturate<T>(negative_result ? -i128(acc) : i128(acc));
}

// A double rounded half away from zero and saturated; NaN gives 0.
template <class T> T rounded(double r) {
    if (std::isnan(r)) return T(0);
    r = std::round(r);
    if (std::fabs(r) >= 0x1p70) return r < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    return exact::saturate<T>(static_cast<i128>(r));
}

// Magnitude of a whole double as an exponent; values from 2^64 on are even, like every double
// above 2^53, and saturate any base beyond +-1 anyway.
inline u128 exponent_magnitude(double e) {
    const double m = std::fabs(std::trunc(e));
    return m >= 0x1p64 ? (u128(1) << 64) : u128(m);
}

template <class Out, class A, class B> Out integer_power(A a, B b) {
    // The exponent as magnitude and sign.
    u128 e;
    bool negative_exponent;
    if constexpr (std::is_same_v<B, double>) {
        if (std::isinf(b)) {
            const i128 v = as_wide(a);
            return v == 0 || v == 1 ? Out(v) : std::numeric_limits<Out>::max();
        }
        if (std::isnan(b)) return Out(0);
        e = exponent_magnitude(b);
        negative_exponent = b < 0 && e != 0;
    } else {
        const i128 v = as_wide(b);
        e = v < 0 ? u128(-v) : u128(v);
        negative_exponent = v < 0;
    }
    if constexpr (std::is_same_v<A, double>) {
        if (e == 0) return Out(1);
        if (std::isfinite(a) && a == std::trunc(a) && std::fabs(a) < 0x1p63 && !negative_exponent)
            return exact_power<Out>(static_cast<i128>(a), e, false);
        const double n = static_cast<double>(e);
        return rounded<Out>(std::pow(a, negative_exponent ? -n : n));
    } else {
        return exact_power<Out>(as_wide(a), e, negative_exponent);
    }
}

template <class Out, class A, class B> Out real_power(A a, B b) {
    if (is_nan_elem(a) || is_nan_elem(b)) return quiet_nan<Out>();
    return std::pow(to_real<Out>(a), to_real<Out>(b));
}

template <class Out, class A, class B> Out complex_power(A a, B b) {
    using R = typename Out::value_type;
    if (is_nan_elem(a) || is_nan_elem(b)) {
        bool real_parts_only = true;
        if constexpr (is_complex_elem<A>) real_parts_only = real_parts_only && a.imag() == 0;
        if constexpr (is_complex_elem<B>) real_parts_only = real_parts_only && b.imag() == 0;
        return Out(quiet_nan<R>(), real_parts_only ? R(0) : quiet_nan<R>());
    }
    return std::pow(to_complex<Out>(a), to_complex<Out>(b));
}

// The general path: the result class of the pair decides the rule.
struct power_rule {
    template <class Out, class A, class B> Out apply(A a, B b) const {
        if constexpr (is_int_elem<Out>) return integer_power<Out>(a, b);
        else if constexpr (is_complex_elem<Out>) return complex_power<Out>(a, b);
        else return real_power<Out>(a, b);
    }
};

// Real operands whose power leaves the reals: every element through the complex power.
struct promoted_power_rule {
    template <class Out, class A, class B> Out apply(A a, B b) const {
        using R = typename Out::value_type;
        if (std::isnan(a) || std::isnan(b)) return Out(quiet_nan<R>(), R(0));
        return std::pow(Out(static_cast<R>(a), R(0)), Out(static_cast<R>(b), R(0)));
    }
};

// x.^N for the exponents 0, 2, 3 and 4 by multiplication; the exponent operand is not read.
template <int N> struct fixed_power_rule {
    template <class Out, class A, class B> Out apply(A a, B) const {
        if constexpr (is_int_elem<Out>) {
            return exact_power<Out>(as_wide(a), N, false);
        } else if constexpr (is_complex_elem<Out>) {
            using R = typename Out::value_type;
            const Out z = a;
            if constexpr (N == 0) {
                if (!is_nan_elem(z)) return Out(1, 0);
                return Out(quiet_nan<R>(), z.imag() == 0 ? R(0) : quiet_nan<R>());
            } else if constexpr (N == 2) {
                return z * z;
            } else if constexpr (N == 3) {
                return z * (z * z);
            } else {
                const Out s = z * z;
                return s * s;
            }
        } else {
            const Out x = to_real<Out>(a);
            if constexpr (N == 0) return std::isnan(x) ? quiet_nan<Out>() : Out(1);
            else if constexpr (N == 2) return x * x;
            else if constexpr (N == 3) return (x * x) * x;
            else return (x * x) * (x * x);
        }
    }
};

// x.^0.5 as the square root; a real base reaches a complex result only when one of its
// elements is negative.
struct square_root_rule {
    template <class Out, class A, class B> Out apply(A a, B) const {
        if constexpr (is_complex_elem<Out>) return std::sqrt(to_complex<Out>(a));
        else return std::sqrt(a);
    }
};

}  // namespace zelv::internal::power_rules
