#pragma once
// Integer results of the arithmetic operators: the exact result rounded half away from zero and
// saturated at the type's limits; NaN gives 0. Every step below is exact: doubles are split into
// an integer mantissa and a power of two, and the arithmetic runs in 128 bits.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zelv::internal::exact {

using i128 = __int128;
using u128 = unsigned __int128;

// Beyond every integer limit: a value of this magnitude saturates any result type.
inline constexpr i128 cap = i128(1) << 70;

struct split_double {
    bool negative;
    std::uint64_t mantissa;  // integer, below 2^53
    int exponent;            // value = mantissa * 2^exponent
};

inline split_double split(double x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t frac = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0) return {static_cast<bool>(bits >> 63), frac, -1074};
    return {static_cast<bool>(bits >> 63), frac | (std::uint64_t{1} << 52), biased - 1075};
}

inline i128 with_sign(u128 magnitude, bool negative) {
    const i128 v = magnitude > u128(cap) ? cap : i128(magnitude);
    return negative ? -v : v;
}

inline u128 magnitude(i128 v) { return v < 0 ? u128(-v) : u128(v); }

// u * 2^k / m rounded half away from zero, capped; m >= 1 and m <= 2^65.
inline u128 scaled_quotient(u128 u, u128 m, int k) {
    if (u == 0) return 0;
    if (k >= 0) {
        if (k > 200) return u128(cap);
        u128 q = u / m, r = u % m;
        while (k > 0) {
            const int s = k < 56 ? k : 56;
            if ((q >> (70 - s)) != 0) return u128(cap);
            q = (q << s) + ((r << s) / m);
            r = (r << s) % m;
            k -= s;
        }
        if (r >= m - r) ++q;
        return q;
    }
    // Dividing by a further 2^j: only the bits of the integer quotient decide the rounding.
    const int j = -k;
    const u128 q = u / m;
    if (j >= 127) return 0;
    const u128 half = u128(1) << (j - 1);
    const u128 low = q & ((half << 1) - 1);
    return (q >> j) + (low >= half ? 1 : 0);
}

inline bool is_nan(double x) { return std::isnan(x); }
inline bool is_inf(double x) { return std::isinf(x); }

// n + x, n an integer of at most 65 bits.
inline i128 add(i128 n, double x) {
    if (is_nan(x)) return 0;
    if (is_inf(x)) return x > 0 ? cap : -cap;
    if (x == 0) return n;
    const split_double d = split(x);
    if (d.exponent >= 0) {
        if (d.exponent > 15) return d.negative ? -cap : cap;
        const i128 b = i128(d.mantissa) << d.exponent;
        return n + (d.negative ? -b : b);
    }
    const int k = -d.exponent;
    // |x| < 1/2: the sum rounds to n (to 0 when n is 0).
    if (k >= 54) return n;
    const i128 scaled = (n << k) + (d.negative ? -i128(d.mantissa) : i128(d.mantissa));
    return with_sign(scaled_quotient(magnitude(scaled), 1, -k), scaled < 0);
}

// n + x rounded half away from zero, for |n| < 2^33, in double arithmetic: the sum and its
// rounding error (two-sum, exact without fused operations) decide the one case where rounding
// the double sum differs from rounding the exact sum, a sum that lands on a half. The result
// is not clamped; NaN gives 0.
inline double add_small(double n, double x) {
    if (is_nan(x)) return 0;
    if (!(x < 0x1p50 && x > -0x1p50)) return x;
    const double s = n + x;
    const double bb = s - n;
    const double err = (n - (s - bb)) + (x - bb);
    // Truncating s plus a half of its sign rounds half away from zero. Below a half in magnitude
    // that addition may round up to 1, so those sums are 0 outright; from a half on it is exact
    // or only loses bits that cannot move the truncation. u is whole exactly when s is a half.
    const double u = s + std::copysign(0.5, s);
    double r = static_cast<double>(static_cast<long>(u));
    if (r == u && err != 0 && ((err < 0) != (s < 0))) r -= std::copysign(1.0, s);
    return std::fabs(s) < 0.5 ? 0.0 : r;
}

// q, the correctly rounded double of an exact product or quotient x, rounded half away from
// zero into r. Rounding to double is monotonic and every half below 2^52 is a double, so q lies
// on the same side of each half as x, unless q is a half itself: then only x can decide, and
// the answer is false. NaN gives 0; magnitudes from 2^62 on are kept (they saturate every type
// of at most 32 bits).
inline bool round_unless_half(double q, double& r) {
    if (is_nan(q)) {
        r = 0;
        return true;
    }
    if (!(q > -0x1p62 && q < 0x1p62)) {
        r = q;
        return true;
    }
    const long t = static_cast<long>(q);
    const double f = q - static_cast<double>(t);  // exact
    if (f == 0.5 || f == -0.5) return false;
    r = static_cast<double>(t) + (f > 0.5 ? 1.0 : (f < -0.5 ? -1.0 : 0.0));
    return true;
}

template <class T> inline T saturate_double(double r) {
    constexpr double lo = std::numeric_limits<T>::min();
    constexpr double hi = std::numeric_limits<T>::max();
    return static_cast<T>(r < lo ? lo : (r > hi ? hi : r));
}

// n * x.
inline i128 mul(i128 n, double x) {
    if (is_nan(x) || n == 0 || x == 0) return 0;
    const bool negative = (n < 0) != (x < 0);
    if (is_inf(x)) return negative ? -cap : cap;
    const split_double d = split(x);
    return with_sign(scaled_quotient(magnitude(n) * d.mantissa, 1, d.exponent), negative);
}

inline i128 mul(i128 a, i128 b) {
    return with_sign(magnitude(a) * magnitude(b), (a < 0) != (b < 0));
}

// num / den; a zero numerator gives 0, a zero divisor the limit of the numerator's sign.
inline i128 div(i128 num, i128 den) {
    if (num == 0) return 0;
    if (den == 0) return num > 0 ? cap : -cap;
    return with_sign(scaled_quotient(magnitude(num), magnitude(den), 0), (num < 0) != (den < 0));
}

inline i128 div(i128 num, double den) {
    if (num == 0 || is_nan(den)) return 0;
    const bool negative = (num < 0) != std::signbit(den);
    if (den == 0) return negative ? -cap : cap;
    if (is_inf(den)) return 0;
    const split_double d = split(den);
    return with_sign(scaled_quotient(magnitude(num), d.mantissa, -d.exponent), negative);
}

inline i128 div(double num, i128 den) {
    if (num == 0 || is_nan(num)) return 0;
    const bool negative = (num < 0) != (den < 0);
    if (den == 0 || is_inf(num)) return negative ? -cap : cap;
    const split_double d = split(num);
    return with_sign(scaled_quotient(d.mantissa, magnitude(den), d.exponent), negative);
}

template <class T> inline T saturate(i128 v) {
    constexpr i128 lo = std::numeric_limits<T>::min();
    constexpr i128 hi = std::numeric_limits<T>::max();
    // min and max rather than branches: a loop of them needs no jump per element.
    return static_cast<T>(std::min(std::max(v, lo), hi));
}

// For results of at most 32 bits computed exactly in 64 bits.
template <class T> inline T saturate_narrow(long v) {
    constexpr long lo = std::numeric_limits<T>::min();
    constexpr long hi = std::numeric_limits<T>::max();
    // min and max rather than branches: a loop of them needs no jump per element.
    return static_cast<T>(std::min(std::max(v, lo), hi));
}

}  // namespace zelv::internal::exact
