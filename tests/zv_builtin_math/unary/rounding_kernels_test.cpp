// The branch-free integer rounding against the C library, bit for bit: halves and their
// neighbours, signed zeros, subnormals, the magnitudes around 2^52 (2^23), NaN and Inf, and a
// random sweep over every exponent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "unary/rounding_kernels.hpp"

namespace {

using zelv::internal::rounding::direction;
using zelv::internal::rounding::round_array;
using zelv::internal::rounding::round_to_integer;

template <class R> auto bits_of(R x) {
    using U = std::conditional_t<sizeof(R) == 8, std::uint64_t, std::uint32_t>;
    U u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

template <class R> void expect_same(R got, R want, R x, const char* what) {
    if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(got)) << what << " of " << x;
    } else {
        EXPECT_EQ(bits_of(got), bits_of(want)) << what << " of " << std::hexfloat << x << ": " << got << " want " << want;
    }
}

// Every value through the array kernel (vector lanes and the one-by-one tail) and the
// one-value form, in all four directions, against the library.
template <direction D, class R> void check_direction(const std::vector<R>& x, R (*want)(R), const char* what) {
    // Odd offsets and lengths put values both in full vectors and in the tail.
    for (std::size_t skip : {0, 1, 3}) {
        if (skip > x.size()) continue;
        std::vector<R> y(x.size() - skip);
        round_array<D>(x.data() + skip, y.data(), static_cast<long>(y.size()));
        for (std::size_t i = 0; i < y.size(); ++i) expect_same(y[i], want(x[i + skip]), x[i + skip], what);
    }
    for (R v : x) expect_same(round_to_integer<D>(v), want(v), v, what);
}

template <class R> void check_all(const std::vector<R>& x) {
    check_direction<direction::up, R>(x, [](R v) { return std::ceil(v); }, "ceil");
    check_direction<direction::down, R>(x, [](R v) { return std::floor(v); }, "floor");
    check_direction<direction::toward_zero, R>(x, [](R v) { return std::trunc(v); }, "trunc");
    check_direction<direction::nearest, R>(x, [](R v) { return std::round(v); }, "round");
}

// The edge table, each value with both signs and its two neighbours.
template <class R> std::vector<R> edge_values() {
    using lim = std::numeric_limits<R>;
    const R big = std::ldexp(R(1), lim::digits - 1);  // 2^52 or 2^23
    std::vector<R> base{0,
                        lim::denorm_min(),
                        lim::min(),
                        R(0.25),
                        R(0.5),
                        R(0.75),
                        R(1),
                        R(1.5),
                        R(2.5),
                        R(3.5),
                        R(1e6) + R(0.5),
                        big / 4 + R(0.5),
                        big / 2 - R(0.5),
                        big / 2 + R(0.5),
                        big / 2,
                        big - 1,
                        big,
                        big + 1,
                        2 * big,
                        2 * big + 2,
                        lim::max(),
                        lim::infinity(),
                        lim::quiet_NaN()};
    std::vector<R> out;
    for (R b : base) {
        for (R v : {b, std::nextafter(b, R(0)), std::nextafter(b, lim::infinity())}) {
            out.push_back(v);
            out.push_back(-v);
        }
    }
    return out;
}

template <class R> void check_edges() {
    std::vector<R> x = edge_values<R>();
    // Every half from 0.5 up to a few thousand, and its neighbours.
    for (int k = 0; k < 4096; ++k) {
        const R h = R(k) + R(0.5);
        for (R v : {h, std::nextafter(h, R(0)), std::nextafter(h, R(1e30))}) {
            x.push_back(v);
            x.push_back(-v);
        }
    }
    check_all(x);
}

template <class R> void check_random_sweep() {
    using U = decltype(bits_of(R(0)));
    std::mt19937_64 gen(20261219);
    std::vector<R> x;
    for (int i = 0; i < 200000; ++i) {
        // Random bit patterns cover every exponent; the second draw concentrates on small
        // magnitudes with fractions, where the corrections matter.
        const U u = static_cast<U>(gen());
        R v;
        std::memcpy(&v, &u, sizeof v);
        x.push_back(v);
        x.push_back(std::ldexp(static_cast<R>(std::uniform_real_distribution<double>(-1, 1)(gen)),
                               static_cast<int>(gen() % (std::numeric_limits<R>::digits + 3))));
    }
    check_all(x);
}

TEST(RoundingKernels, DoubleEdgesMatchTheLibrary) { check_edges<double>(); }
TEST(RoundingKernels, SingleEdgesMatchTheLibrary) { check_edges<float>(); }
TEST(RoundingKernels, DoubleRandomSweepMatchesTheLibrary) { check_random_sweep<double>(); }
TEST(RoundingKernels, SingleRandomSweepMatchesTheLibrary) { check_random_sweep<float>(); }

}  // namespace
