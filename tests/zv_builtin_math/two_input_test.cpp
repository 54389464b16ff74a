// atan2, atan2d, hypot, pow2 and idivide: idivide's element rule in the four modes over the
// operand pairs, and the same bits from serial and parallel loops on each side of each threshold.
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arith_support.hpp"
#include "binary/idivide_impl.hpp"
#include "execution_support.hpp"

namespace arith_test {
namespace {

using zelv::internal::elementwise_execution;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct Division {
    value a, b;
    const char* expected[4];  // fix, floor, ceil, round; nullptr repeats the previous one
};

TEST(Idivide, RoundingModesOverTheOperandPairs) {
    using i8 = signed char;
    const char* modes[] = {"fix", "floor", "ceil", "round"};
    const std::vector<Division> rows = {
        {scalar<i8>(7), scalar<i8>(2), {"3", "3", "4", "4"}},
        {scalar<i8>(-7), scalar<i8>(2), {"-3", "-4", "-3", "-4"}},
        {scalar<i8>(-5), scalar<i8>(2), {"-2", "-3", "-2", "-3"}},
        {scalar<i8>(5), scalar<i8>(-2), {"-2", "-3", "-2", "-3"}},
        {scalar<i8>(0), scalar<i8>(0), {"0"}},
        {scalar<i8>(-128), scalar<i8>(-1), {"127"}},
        {scalar<unsigned>(4294967295U), scalar<unsigned>(2), {"2147483647", nullptr, "2147483648", nullptr}},
        {scalar<i8>(7), scalar(2.5), {"2", "2", "3", "3"}},
        {scalar<i8>(-7), scalar(2.5), {"-2", "-3", "-2", "-3"}},
        {scalar<i8>(1), scalar(3.0), {"0", "0", "1", "0"}},
        {scalar<i8>(-1), scalar(3.0), {"0", "-1", "0", "0"}},
        {scalar<i8>(-7), scalar(1e300), {"0", "-1", "0", "0"}},
        {scalar<int>(2147483647), scalar(2.0), {"1073741823", nullptr, "1073741824", nullptr}},
        {scalar<i8>(5), scalar(-0.0), {"-128"}},
        {scalar<i8>(-5), scalar(-0.0), {"127"}},
        {scalar<unsigned char>(5), scalar(-0.0), {"0"}},
        {scalar<i8>(5), scalar(1e-310), {"127"}},
        {scalar<i8>(7), scalar(nan), {"0"}},
        {scalar<i8>(-7), scalar(-inf), {"0"}},
        {scalar<unsigned short>(7), scalar(-0.5), {"0"}},
        {scalar(7.9), scalar<i8>(2), {"3", "3", "4", "4"}},
        {scalar(-7.9), scalar<i8>(2), {"-3", "-4", "-3", "-4"}},
        {scalar(0.3), scalar<i8>(-1), {"0", "-1", "0", "0"}},
        {scalar(-2.5), scalar<i8>(1), {"-2", "-3", "-2", "-3"}},
        {scalar(nan), scalar<i8>(0), {"0"}},
        {scalar(inf), scalar<short>(-2), {"-32768"}},
        {scalar(-inf), scalar<short>(-2), {"32767"}},
        {scalar(inf), scalar<unsigned short>(0), {"65535"}},
        {scalar(-0.5), scalar<unsigned char>(1), {"0"}},
        {scalar(5e9), scalar<unsigned>(1), {"4294967295"}},
        // 64-bit pairs are exact.
        {scalar<long>(9007199254740993L), scalar<long>(1), {"9007199254740993"}},
        {scalar<long>(9007199254740991L), scalar<long>(3), {"3002399751580330", nullptr, "3002399751580331", "3002399751580330"}},
        {scalar<long>(9223372036854775806L), scalar<long>(1), {"9223372036854775806"}},
        {scalar<long>(-9223372036854775807L - 1), scalar<long>(-1), {"9223372036854775807"}},
        {scalar<long>(-9223372036854775807L - 1), scalar<long>(2), {"-4611686018427387904"}},
        {scalar<long>(-7), scalar<long>(-2), {"3", "3", "4", "4"}},
        {scalar<unsigned long>(18446744073709551615UL), scalar<unsigned long>(2),
         {"9223372036854775807", nullptr, "9223372036854775808", nullptr}},
        {scalar<unsigned long>(5), scalar<unsigned long>(0), {"18446744073709551615"}},
    };
    for (const Division& row : rows) {
        const char* want = nullptr;
        for (int m = 0; m < 4; ++m) {
            if (row.expected[m]) want = row.expected[m];
            SCOPED_TRACE(text(*row.a) + " / " + text(*row.b) + " " + modes[m]);
            EXPECT_EQ(text(*call("idivide", {row.a, row.b, str(modes[m])})), want);
        }
    }
}

// The rounded double quotient with an explicit integer-part adjustment, clamped with branches:
// the narrow classes' element rule written the long way round.
template <class T> T reference_quotient(double a, double b, int mode) {
    using L = std::numeric_limits<T>;
    if (a == 0) return 0;
    double q = a / b;
    if (std::fabs(q) > std::numeric_limits<double>::max()) return q > 0 ? L::max() : L::min();
    if (std::fabs(q) < 0x1p52) {
        const double t = std::copysign(static_cast<double>(static_cast<long>(q)), q);
        q = mode == 1 ? (t > q ? t - 1 : t) : mode == 2 ? (q > t ? t + 1 : t) : mode == 3 ? std::round(q) : t;
    }
    if (std::isnan(q)) return 0;
    if (q >= static_cast<double>(L::max())) return L::max();
    if (q <= static_cast<double>(L::min())) return L::min();
    return static_cast<T>(q);
}

template <class T> const T* elements(const za_obj& v) { return v.payload<zelv::matrix<T>>().data(); }

// Narrow integer pairs over the whole range with the extremes, zero and -1 among them, and
// integer arrays against double scalars of every kind, in all four modes.
TEST(Idivide, NarrowClassesMatchTheLongForm) {
    const char* modes[] = {"fix", "floor", "ceil", "round"};
    constexpr long n = 200000;
    zelv::matrix<std::int32_t> ma(std::vector<long>{n, 1}), mb(std::vector<long>{n, 1});
    std::mt19937_64 gen(11);
    const std::int32_t edge[] = {0, 1, -1, 2, -2, 7, -7, INT32_MAX, INT32_MIN, INT32_MAX - 1, INT32_MIN + 1};
    for (long i = 0; i < n; ++i) {
        const auto pick = [&](int shift) {
            const std::uint64_t r = gen();
            if (r % 8 == 0) return edge[(r >> 3) % std::size(edge)];
            return static_cast<std::int32_t>(static_cast<std::int64_t>(r) >> (32 + shift));
        };
        ma[i] = pick(i % 3 == 0 ? 16 : 0);
        mb[i] = pick(i % 2 == 0 ? 24 : 8);
    }
    const auto a = from_matrix(ma), b = from_matrix(mb);
    const auto column = []<class T>(std::initializer_list<T> values) {
        zelv::matrix<T> m(std::vector<long>{static_cast<long>(values.size()), 1});
        long i = 0;
        for (T v : values) m[i++] = v;
        return m;
    };
    const auto u = column.operator()<std::uint16_t>({0, 1, 5, 65535, 32768, 3, 2});
    const auto u32 = column.operator()<std::uint32_t>({0, 1, 5, 4294967295u, 2147483648u, 2147483647u, 3000000000u});
    const auto i8 = column.operator()<std::int8_t>({0, 1, -1, 127, -128, 5, -7});
    const double doubles[] = {2.5, -2.5, 0.0, -0.0, 1e-310, 1e300, -3.0, 0.1, inf, -inf, nan, 65535.5, 0.75, -1.5e9};
    // An integer array against each double on both sides.
    const auto against_doubles = [&]<class T>(const zelv::matrix<T>& m, int mode) {
        const auto mv = from_matrix(m);
        for (double d : doubles) {
            SCOPED_TRACE(d);
            const auto over = call("idivide", {mv, scalar(d), str(modes[mode])});
            const auto under = call("idivide", {scalar(d), mv, str(modes[mode])});
            for (long i = 0; i < m.size(); ++i) {
                EXPECT_EQ(elements<T>(*over)[i], reference_quotient<T>(m[i], d, mode)) << +m[i];
                EXPECT_EQ(elements<T>(*under)[i], reference_quotient<T>(d, m[i], mode)) << +m[i];
            }
        }
    };
    for (int m = 0; m < 4; ++m) {
        SCOPED_TRACE(modes[m]);
        const auto got = call("idivide", {a, b, str(modes[m])});
        const std::int32_t* g = elements<std::int32_t>(*got);
        long wrong = 0;
        for (long i = 0; i < n; ++i)
            if (g[i] != reference_quotient<std::int32_t>(ma[i], mb[i], m) && wrong++ < 5)
                ADD_FAILURE() << ma[i] << " / " << mb[i] << " gave " << g[i];
        against_doubles(u, m);
        against_doubles(u32, m);
        against_doubles(i8, m);
    }
}

// Same-class pairs of every class of at most 32 bits, each dividend over each divisor of a table
// of edges (zero, +-1, the extremes and their neighbours, halves), in all four modes.
template <class T> void same_class_edges() {
    using L = std::numeric_limits<T>;
    std::vector<T> edge = {0, 1, 2, 3, 7, L::max(), T(L::max() - 1), T(L::max() / 2), T(L::max() / 2 + 1)};
    if constexpr (std::is_signed_v<T>)
        for (T v : {T(-1), T(-2), T(-3), T(-7), L::min(), T(L::min() + 1), T(L::min() / 2), T(L::min() / 2 - 1)}) edge.push_back(v);
    const long k = static_cast<long>(edge.size());
    zelv::matrix<T> ma(std::vector<long>{k * k, 1}), mb(std::vector<long>{k * k, 1});
    for (long i = 0; i < k * k; ++i) {
        ma[i] = edge[static_cast<std::size_t>(i / k)];
        mb[i] = edge[static_cast<std::size_t>(i % k)];
    }
    const auto a = from_matrix(ma), b = from_matrix(mb);
    const char* modes[] = {"fix", "floor", "ceil", "round"};
    for (int m = 0; m < 4; ++m) {
        const auto got = call("idivide", {a, b, str(modes[m])});
        for (long i = 0; i < k * k; ++i)
            EXPECT_EQ(+elements<T>(*got)[i], +reference_quotient<T>(ma[i], mb[i], m)) << +ma[i] << " / " << +mb[i] << " " << modes[m];
    }
}

TEST(Idivide, SameClassPairsOverTheEdges) {
    same_class_edges<std::int8_t>();
    same_class_edges<std::uint8_t>();
    same_class_edges<std::int16_t>();
    same_class_edges<std::uint16_t>();
    same_class_edges<std::int32_t>();
    same_class_edges<std::uint32_t>();
}

// idivide of one 32-bit class in exact 64-bit arithmetic, saturated to the class.
template <class T> T exact_quotient(std::int64_t a, std::int64_t b, int mode) {
    using L = std::numeric_limits<T>;
    std::int64_t q = 0;
    if (b == 0) {
        q = a == 0 ? 0 : a < 0 ? L::min() : L::max();
    } else {
        q = a / b;
        const std::int64_t r = a % b;
        const bool negative = (a < 0) != (b < 0);
        if (r != 0 && mode == 1 && negative) --q;
        if (r != 0 && mode == 2 && !negative) ++q;
        if (r != 0 && mode == 3 && 2 * std::abs(r) >= std::abs(b)) q += negative ? -1 : 1;
    }
    return static_cast<T>(std::clamp<std::int64_t>(q, L::min(), L::max()));
}

// int32 and uint32 pairs against exact arithmetic, in all four modes, through the builtin (on a
// processor with AVX2 its double-quotient kernel) and through the integer kernel taken
// elsewhere: the extremes, 0 and +-1 against each other, flat and in the loops of a column
// against a row and of a scalar on either side; halves of both signs at every magnitude
// (k b + b/2 over b, and their neighbours); quotients just beside whole numbers near the range's
// ends; and random pairs of random magnitudes.
template <class T> void quotients_against_exact_arithmetic() {
    using L = std::numeric_limits<T>;
    std::vector<T> xs, ys;
    const auto pair = [&](std::int64_t a, std::int64_t b) {
        if (a < L::min() || a > L::max() || b < L::min() || b > L::max()) return;
        xs.push_back(static_cast<T>(a));
        ys.push_back(static_cast<T>(b));
    };
    const std::int64_t lo = L::min(), hi = L::max();
    std::vector<std::int64_t> edge;
    for (std::int64_t e : {0L, 1L, -1L, 2L, -2L, 3L, -3L, lo, lo + 1, hi, hi - 1, hi / 2, lo / 2, hi / 3})
        if (e >= lo && e <= hi) edge.push_back(e);
    for (std::int64_t a : edge)
        for (std::int64_t b : edge) pair(a, b);
    for (std::int64_t b : {2L, 4L, 6L, 10L, 1000L, 65536L, 1L << 30, hi - 1, (hi - 1) / 3 * 2})
        for (std::int64_t k : {0L, 1L, 7L, hi / b - 1, hi / b})
            for (std::int64_t s : {1L, -1L})
                for (std::int64_t d : {-1L, 0L, 1L}) {
                    pair(s * (k * b + b / 2) + d, b);
                    pair(s * (k * b + b / 2) + d, -b);
                }
    for (std::int64_t b : {3L, 7L, 1000003L, hi / 5})
        for (std::int64_t d : {-1L, 0L, 1L}) {
            pair(hi / b * b + d, b);
            pair(lo / b * b + d, b);
            pair(lo / b * b + d, -b);
        }
    std::mt19937_64 gen(29);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t r = gen();
        const auto draw = [&](int shift) { return static_cast<std::int64_t>(static_cast<T>(r >> shift)) >> (r >> (shift + 32) & 31); };
        pair(draw(0), draw(16));
    }
    const auto array = [](const std::vector<T>& v, long rows, long cols) {
        zelv::matrix<T> m(std::vector<long>{rows, cols});
        std::copy(v.begin(), v.end(), m.data());
        return m;
    };
    const long n = static_cast<long>(xs.size()), k = static_cast<long>(edge.size());
    const zelv::matrix<T> ma = array(xs, n, 1), mb = array(ys, n, 1);
    std::vector<T> edges;
    for (std::int64_t e : edge) edges.push_back(static_cast<T>(e));
    const auto column = from_matrix(array(edges, k, 1)), row = from_matrix(array(edges, 1, k));
    const char* modes[] = {"fix", "floor", "ceil", "round"};
    for (int m = 0; m < 4; ++m) {
        SCOPED_TRACE(modes[m]);
        const auto got = call("idivide", {from_matrix(ma), from_matrix(mb), str(modes[m])});
        zelv::matrix<T> fallback(std::vector<long>{n, 1});
        zelv::internal::run_in_mode<zelv::internal::idivide_integer_rule, T, T, T>(ma, mb, fallback, m);
        long wrong = 0;
        for (long i = 0; i < n; ++i) {
            const T want = exact_quotient<T>(ma[i], mb[i], m);
            if ((elements<T>(*got)[i] != want || fallback[i] != want) && wrong++ < 5)
                ADD_FAILURE() << +ma[i] << " / " << +mb[i] << ": " << +elements<T>(*got)[i] << ", " << +fallback[i]
                              << ", not " << +want;
        }
        // The other loop forms: a column against a row, and each edge as a scalar on either side.
        const auto product = call("idivide", {column, row, str(modes[m])});
        const T* table = elements<T>(*product);
        for (long j = 0; j < k; ++j) {
            const value e = scalar(edges[static_cast<std::size_t>(j)]);
            const auto over_e = call("idivide", {column, e, str(modes[m])}), e_over = call("idivide", {e, column, str(modes[m])});
            const T *over = elements<T>(*over_e), *under = elements<T>(*e_over);
            for (long i = 0; i < k; ++i) {
                EXPECT_EQ(+table[i + j * k], +exact_quotient<T>(edge[i], edge[j], m)) << edge[i] << " / " << edge[j];
                EXPECT_EQ(+over[i], +exact_quotient<T>(edge[i], edge[j], m)) << edge[i] << " / " << edge[j];
                EXPECT_EQ(+under[i], +exact_quotient<T>(edge[j], edge[i], m)) << edge[j] << " / " << edge[i];
            }
        }
    }
}

TEST(Idivide, ThirtyTwoBitQuotientsAgainstExactArithmetic) {
    quotients_against_exact_arithmetic<std::int32_t>();
    quotients_against_exact_arithmetic<std::uint32_t>();
}

// 2 the optimiser cannot see: pow(2, x) with a known base may be compiled as exp2(x).
template <class T> T opaque_two() {
    T two = 2;
    asm("" : "+m"(two));
    return two;
}

// pow2 of xs against pow(2, x), element by element; `what` names the set in a failure.
template <class T> void expect_pow_values(const std::vector<T>& xs, const std::string& what) {
    zelv::matrix<T> m(std::vector<long>{static_cast<long>(xs.size()), 1});
    for (std::size_t i = 0; i < xs.size(); ++i) m[static_cast<long>(i)] = xs[i];
    const auto got = call("pow2", {from_matrix(m)});
    long wrong = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const T want = std::pow(opaque_two<T>(), xs[i]), g = elements<T>(*got)[i];
        if (!(g == want || (std::isnan(g) && std::isnan(want))) && wrong++ < 5)
            ADD_FAILURE() << what << ": pow2(" << std::hexfloat << xs[i] << ") gave " << g << ", pow gives " << want;
    }
}

// One-input pow2 against pow(2, x): every whole exponent from below the smallest subnormal to
// beyond overflow, their neighbours and halves, random values, and the special values.
template <class T> void pow2_matches_pow(T reach) {
    std::vector<T> xs = {T(0), -T(0), T(inf), -T(inf), T(nan), std::numeric_limits<T>::denorm_min(),
                         std::numeric_limits<T>::max(), std::numeric_limits<T>::lowest()};
    for (T k = -reach; k <= reach; k += 1)
        for (T x : {k, k + T(0.5), std::nextafter(k, -T(inf)), std::nextafter(k, T(inf))}) xs.push_back(x);
    std::mt19937_64 gen(5);
    std::uniform_real_distribution<double> dist(-double(reach), double(reach));
    for (int i = 0; i < 100000; ++i) xs.push_back(static_cast<T>(dist(gen)));
    expect_pow_values(xs, "edges");
}

TEST(Pow2, OneInputMatchesPow) {
    pow2_matches_pow<double>(1100);
    pow2_matches_pow<float>(160);
}

// Doubles take pow only where 2^x may lie near a rounding midpoint or out of the normal range:
// a wrong bound or a slip in the table or the reduction shows as a differing element, so the
// sets reach many near-midpoint results, the table's half steps (x*256 at .5), the edge at 1
// (|x| near 2^-53), whole x and the range ends, each random or a run of consecutive doubles.
TEST(Pow2, OneInputDoublesMatchPowEverywhere) {
    std::mt19937_64 gen(11);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto whole = [&](double reach) { return std::floor((2 * unit(gen) - 1) * reach); };
    const auto offset = [&](int from, int to) { return std::ldexp(2 * unit(gen) - 1, -from - int((to - from) * unit(gen))); };
    const struct {
        const char* name;
        std::function<double()> draw;
    } sets[] = {
        {"uniform in (-1, 1)", [&] { return 2 * unit(gen) - 1; }},
        {"uniform in (-40, 40)", [&] { return 80 * unit(gen) - 40; }},
        {"uniform in (-1100, 1100)", [&] { return 2200 * unit(gen) - 1100; }},
        {"near whole numbers", [&] { return whole(1050) + offset(1, 60); }},
        {"near the half steps", [&] { return whole(1050) + (std::floor(256 * unit(gen)) + 0.5) / 256 + offset(9, 60); }},
        {"magnitudes 1e-320 to 1e310", [&] { return std::copysign(std::pow(10.0, 630 * unit(gen) - 320), unit(gen) - 0.5); }},
        {"any bits", [&] { return std::bit_cast<double>(gen()); }},
    };
    for (const auto& set : sets) {
        std::vector<double> xs(1 << 20);
        for (double& x : xs) x = set.draw();
        expect_pow_values(xs, set.name);
    }
    for (double from : {0.5, -0.5, 0x1p-53, -0x1p-54, 1.0 / 512, -1.0 / 512, 3.0, -1021.0, -1022.0, 1023.0, 1024.0}) {
        std::vector<double> xs(1 << 17);
        double up = from, down = from;
        for (std::size_t i = 0; i < xs.size(); i += 2) {
            xs[i] = up = std::nextafter(up, inf);
            xs[i + 1] = down = std::nextafter(down, -inf);
        }
        std::ostringstream name;
        name << "around " << std::hexfloat << from;
        expect_pow_values(xs, name.str());
    }
}

std::shared_ptr<za_obj> call_in1(elementwise_execution mode, const char* op, value a) {
    zelv::internal::elementwise_execution_scope scope(mode);
    return call(op, {a});
}

// Flat loops, column against row, scalar against matrix and pages, on both sides of each
// builtin's threshold.
TEST(TwoInputBuiltins, SerialAndParallelSameBits) {
    struct Form {
        std::vector<long> a, b;
    };
    const Form small[] = {{{9999, 1}, {9999, 1}}, {{10000, 1}, {10000, 1}}, {{101, 1}, {1, 99}}, {{1, 1}, {120, 90}}};
    const Form large[] = {{{99999, 1}, {99999, 1}}, {{100000, 1}, {100000, 1}}, {{401, 1}, {1, 300}}, {{40, 30, 100}, {40, 30}}};
    for (const Form& f : small) {
        const auto y = random_values<double>(f.a, 1, -5, 5), x = random_values<double>(f.b, 2, -5, 5);
        for (const char* op : {"atan2", "atan2d"}) {
            EXPECT_TRUE(same_bits<double>(*call_in(elementwise_execution::serial, op, y, x),
                                          *call_in(elementwise_execution::parallel, op, y, x)));
            const auto ys = random_values<float>(f.a, 3, -5, 5);
            EXPECT_TRUE(same_bits<float>(*call_in(elementwise_execution::serial, op, ys, x),
                                         *call_in(elementwise_execution::parallel, op, ys, x)));
        }
        EXPECT_TRUE(same_bits<double>(*call_in1(elementwise_execution::serial, "pow2", y),
                                      *call_in1(elementwise_execution::parallel, "pow2", y)));
        // pow2 refuses a column against a row (neither operand 1-by-1).
        if (f.a[1] != f.b[1] && f.a[0] != f.b[0] && f.a[0] * f.a[1] != 1) continue;
        const auto e = random_values<double>(f.b, 4, -60, 60);
        EXPECT_TRUE(same_bits<double>(*call_in(elementwise_execution::serial, "pow2", y, e),
                                      *call_in(elementwise_execution::parallel, "pow2", y, e)));
    }
    for (const Form& f : large) {
        const auto a = random_values<double>(f.a, 5, -1e3, 1e3), b = random_values<float>(f.b, 6, -1e3, 1e3);
        EXPECT_TRUE(same_bits<float>(*call_in(elementwise_execution::serial, "hypot", a, b),
                                     *call_in(elementwise_execution::parallel, "hypot", a, b)));
        const auto ia = random_values<int>(f.a, 7, -1e6, 1e6), ib = random_values<int>(f.b, 8, -50, 50);
        EXPECT_TRUE(same_bits<int>(*call_in(elementwise_execution::serial, "idivide", ia, ib),
                                   *call_in(elementwise_execution::parallel, "idivide", ia, ib)));
    }
}

// The result slot may be an operand itself or share its payload: the result is the one a fresh
// slot gets and the operand survives (the result's shape is read from the operands).
TEST(TwoInputBuiltins, ResultSlotThatIsAnOperand) {
    struct Case {
        const char* op;
        value a, b;
    };
    const Case cases[] = {
        {"atan2", random_values<double>({2, 3, 2}, 11, -5, 5), random_values<double>({2, 3, 2}, 12, -5, 5)},
        {"hypot", random_values<double>({40, 30}, 13, -5, 5), random_values<double>({40, 30}, 14, -5, 5)},
        {"pow2", random_values<double>({2, 3, 2}, 15, -5, 5), random_values<double>({2, 3, 2}, 16, -9, 9)},
        {"idivide", random_values<int>({2, 3, 2}, 17, -1e6, 1e6), random_values<int>({2, 3, 2}, 18, -50, 50)},
        {"idivide", random_values<int>({3, 1}, 19, -1e6, 1e6), random_values<int>({1, 4}, 20, -50, 50)},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<za_obj> fresh = call(c.op, {c.a, c.b});
        const std::string a_text = text(*c.a), expected = text(*fresh);
        for (int shared = 0; shared < 2; ++shared) {
            auto a = std::make_shared<za_obj>(*c.a);
            if (!shared) a->copy_on_write();
            std::vector<value> in{a, c.b};
            std::vector<std::shared_ptr<za_obj>> out{shared ? std::make_shared<za_obj>(*a) : a};
            zelv::lookup_builtin_function(c.op)(in, out);
            EXPECT_EQ(text(*out[0]), expected) << c.op << " shared " << shared;
            EXPECT_EQ(dims_text(*out[0]), dims_text(*fresh)) << c.op;
            EXPECT_EQ(text(*in[0]), a_text) << c.op << " shared " << shared;
        }
    }
}

}  // namespace
}  // namespace arith_test
