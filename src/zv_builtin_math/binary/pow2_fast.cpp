// 2^x over doubles with the bits of pow(2, x), most elements without calling pow.
//
// x = k + j/256 + r (|r| <= 1/512, all exact), so 2^x = 2^k * T_j * (1 + q) with T_j = 2^(j/256)
// held as th + tl (relative error below 2^-90) and q = 2^r - 1 from a degree 5 Taylor
// polynomial. m = th + s, s = th*q + tl*(1 + q), is the value before scaling, in [2^(-1/512), 2);
// its distance to 2^(j/256 + r) is below 9.8e-19 (two roundings of s below 2^-8, one of q below
// 2^-9, th * r times those inside the polynomial and ln 2's own), with or without fused steps:
// 0.009 of an ulp at u = 2^-53 (m < 1), less at u = 2^-52. hi = fl(m) and e = m - hi are exact.
// pow rounds an inner value to nearest, and that value is within 0.011 ulp of 2^x plus its log's
// relative error 1.5*2^-68 scaled by |x ln 2| (0.54 ulp in all at this range's end); allow
// d = 0.015 + 6.4e-5*|x| ulps (twice the log's share). When |e| + 9.8e-19 < (0.5 - d) u, 2^x is
// farther than d ulps from the midpoints beside hi, so pow's inner value rounds to hi too. At
// hi == 1 the spacing below is half that above: pow takes it unless e == 0, where 2^x is 1 (a
// whole x) or within 1e-18 of it, a quarter ulp from the midpoint below. Results that could leave
// the normal range (x outside [-1021, 1023]), NaN and elements failing the test take pow itself.
#include <bit>
#include <cmath>
#include <cstdint>

#include "binary_builtins.hpp"

namespace zelv::internal::binary {

namespace {

constexpr int table_bits = 8, table_size = 1 << table_bits;

struct double_double {
    double hi, lo;
};

constexpr double_double two_sum(double a, double b) {
    const double s = a + b, bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// The exact product as hi + lo through halves of 26 bits.
constexpr double_double two_product(double a, double b) {
    const auto halves = [](double v) {
        const double c = 134217729.0 * v, h = c - (c - v);
        return double_double{h, v - h};
    };
    const double p = a * b;
    const double_double x = halves(a), y = halves(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

constexpr double_double times(double_double a, double_double b) {
    double_double p = two_product(a.hi, b.hi);
    return two_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// 2^(1/256) in two parts; the table holds its powers.
constexpr double_double step{0x1.00b1afa5abcbfp+0, -0x1.4f6b2a7609f71p-55};

struct power_table {
    double hi[table_size], lo[table_size];
};

constexpr power_table make_table() {
    power_table t{};
    double_double v{1, 0};
    for (int j = 0; j < table_size; ++j) {
        t.hi[j] = v.hi;
        t.lo[j] = v.lo;
        v = times(v, step);
    }
    return t;
}

constexpr power_table powers = make_table();
// The 256th power is 2 to within 2^-90: the step and the products are right to that level.
constexpr double_double two = times({powers.hi[table_size - 1], powers.lo[table_size - 1]}, step);
static_assert(two.hi == 2 && two.lo < 0x1p-90 && two.lo > -0x1p-90);

constexpr long block = 256;

// The candidate 2^x of each element and whether pow must replace it; no branch, so it vectorizes.
[[gnu::target_clones("arch=x86-64-v3", "default")]] void candidates(const double* __restrict x, double* __restrict y,
                                                                    std::uint64_t* __restrict to_pow, long n) {
    constexpr double shift = 0x1.8p52, size = table_size;
    constexpr double c1 = 0x1.62e42fefa39efp-1, c2 = 0x1.ebfbdff82c58fp-3, c3 = 0x1.c6b08d704a0c0p-5,
                     c4 = 0x1.3b2ab6fba4e77p-7, c5 = 0x1.5d87fe78a6731p-10;
#pragma omp simd
    for (long i = 0; i < n; ++i) {
        const double v = x[i];
        // The nearest multiple of 1/256 by the shift; its integer sits in the low bits.
        const double kd = v * size + shift;
        const std::uint64_t ki = std::bit_cast<std::uint64_t>(kd) - std::bit_cast<std::uint64_t>(shift);
        const std::uint64_t j = ki & (table_size - 1);
        const double r = (v * size - (kd - shift)) * (1 / size);
        const double th = powers.hi[j], tl = powers.lo[j];
        const double q = r * (c1 + r * (c2 + r * (c3 + r * (c4 + r * c5))));
        const double s = th * q + (tl * q + tl);
        const double hi = th + s, e = (th - hi) + s;
        // (0.5 - d) u less the 0.009 u of the value's own error.
        const double unit = hi > 1 ? 0x1p-52 : 0x1p-53;
        const double limit = hi == 1 ? 0.0 : unit * (0.476 - 6.4e-5 * std::fabs(v));
        const bool sure = (v >= -1021) & (v <= 1023) & (std::fabs(e) <= limit);
        // hi * 2^k by adding k to the exponent field: ki - j is 256 k.
        y[i] = std::bit_cast<double>(std::bit_cast<std::uint64_t>(hi) + ((ki - j) << (52 - table_bits)));
        to_pow[i] = !sure;
    }
}

}  // namespace

void pow2_fill(const double* x, double* y, long n) {
    std::uint64_t to_pow[block];
    long listed[block];
    for (long first = 0; first < n; first += block) {
        const long count = n - first < block ? n - first : block;
        candidates(x + first, y + first, to_pow, count);
        // Listed without branches: a branch per element would mispredict at each of them.
        long listed_count = 0;
        for (long i = 0; i < count; ++i) {
            listed[listed_count] = first + i;
            listed_count += static_cast<long>(to_pow[i]);
        }
        for (long k = 0; k < listed_count; ++k) y[listed[k]] = std::pow(opaque_two<double>(), x[listed[k]]);
    }
}

}  // namespace zelv::internal::binary
