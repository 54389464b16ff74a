// The error functions against high-precision reference values (series in 420-digit decimal
// arithmetic, the inverses by Newton steps on them), in double and single; erfcx's fixed steps to the bit; the same bits on serial and parallel loops for the
// degree, pi and error functions; and the size check of their filled sparse results.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_builtin_math/erfcx.hpp>
#include <zelvara/zv_core/sparse.hpp>

#include "../arith_support.hpp"

namespace {

using namespace arith_test;
using zelv::matrix;
using zelv::sparse_matrix;
using zelv::internal::elementwise_execution;
using zelv::internal::elementwise_execution_scope;

// Also serves as the expected single value in the table, since infinity stays infinity when cast
// to float.
constexpr double inf = std::numeric_limits<double>::infinity();
// A reference whose argument has no single counterpart (it underflows or overflows as a single).
constexpr double none = std::numeric_limits<double>::quiet_NaN();

// Distance in units in the last place, through the ordered integer images of the two values.
template <class T, class I> I ordered(T x) {
    I i;
    std::memcpy(&i, &x, sizeof x);
    // Read as integers, negative floats grow as they move away from zero. Subtracting from the
    // minimum reverses them so that integer order follows numeric order: -0.0 has the image min
    // and maps to 0, like +0.0, and the smallest negative subnormal maps to -1.
    return i < 0 ? std::numeric_limits<I>::min() - i : i;
}
// Counts the representable steps between two values, so neighbours are 1 apart, across zero as
// well. NaN gets no special case: its image lies far beyond that of infinity, so a NaN result
// against a number gives a huge distance and fails the limits used below.
template <class T> std::uint64_t ulps_apart(T a, T b) {
    using I = std::conditional_t<sizeof(T) == 8, std::int64_t, std::int32_t>;
    if (a == b) return 0;  // also +-0 and equal infinities
    const I x = ordered<T, I>(a), y = ordered<T, I>(b);
    // The difference is taken in unsigned arithmetic because two images of opposite sign can be
    // further apart than the signed type can hold.
    return x > y ? std::uint64_t(x) - std::uint64_t(y) : std::uint64_t(y) - std::uint64_t(x);
}

template <class T> T first(const za_obj& v) { return v.payload<matrix<T>>()(0); }

// x; the reference value at x; the reference value at x rounded to single, rounded to single.
struct Reference {
    const char* name;
    double x;
    double expected;
    // This is the value at the rounded argument, not the rounded value of expected. For erfinv at
    // 0.999999 the two differ visibly, 3.4571 against 3.4589, because the function is steep there
    // and rounding the argument moves it. NaN means there is no single check.
    double expected_single;
};

TEST(ErrorFunctions, AgreeWithReferenceValues) {
    // Some rows change character in single. 0.9999999999999998 rounds to 1, where erfinv is
    // infinite; 1.9999999999999996 rounds to 2, where erfcinv is -Inf; erfc(26) underflows to 0
    // and erfcx(-20) overflows.
    const Reference cases[] = {
        {"erf", -6.0, -1.0, -1.0},
        {"erf", -3.0, -0.9999779095030014, -0.9999778866767883},
        {"erf", -1.0, -0.8427007929497149, -0.8427007794380188},
        {"erf", -0.5, -0.5204998778130465, -0.5204998850822449},
        {"erf", -1e-10, -1.1283791670955126e-10, -1.1283791956362421e-10},
        {"erf", 1e-300, 1.1283791670955126e-300, none},
        {"erf", 0.1, 0.1124629160182849, 0.11246291548013687},
        {"erf", 0.5, 0.5204998778130465, 0.5204998850822449},
        {"erf", 0.8, 0.7421009647076605, 0.7421009540557861},
        {"erf", 1.0, 0.8427007929497149, 0.8427007794380188},
        {"erf", 2.0, 0.9953222650189527, 0.9953222870826721},
        {"erf", 3.5, 0.9999992569016276, 0.9999992847442627},
        {"erf", 5.9, 0.9999999999999999, 1.0},
        {"erfc", -5.0, 1.9999999999984626, 2.0},
        {"erfc", -2.0, 1.9953222650189528, 1.9953222274780273},
        {"erfc", -0.5, 1.5204998778130465, 1.5204998254776},
        {"erfc", 0.1, 0.887537083981715, 0.8875370621681213},
        {"erfc", 0.5, 0.4795001221869535, 0.4795001149177551},
        {"erfc", 1.0, 0.15729920705028513, 0.15729920566082},
        {"erfc", 3.0, 2.209049699858544e-05, 2.2090496713644825e-05},
        {"erfc", 5.0, 1.537459794428035e-12, 1.5374598295869735e-12},
        {"erfc", 9.0, 4.13703174651381e-37, 4.137031708073991e-37},
        {"erfc", 26.0, 5.663192408856143e-296, 0.0},
        {"erfc", 27.2, 1e-323, 0.0},
        {"erfinv", -0.999, -2.3267537655135246, -2.326756238937378},
        {"erfinv", -0.5, -0.4769362762044699, -0.4769362807273865},
        {"erfinv", 1e-300, 8.86226925452758e-301, none},
        {"erfinv", 1e-10, 8.862269254527581e-11, 8.862269251785904e-11},
        {"erfinv", 0.1, 0.08885599049425769, 0.08885598927736282},
        {"erfinv", 0.5, 0.4769362762044699, 0.4769362807273865},
        {"erfinv", 0.9, 1.1630871536766743, 1.1630871295928955},
        {"erfinv", 0.999999, 3.458910737275499, 3.4570746421813965},
        {"erfinv", 0.9999999999999998, 5.805018683193453, inf},
        {"erfcinv", 1e-300, 26.209469960516124, none},
        {"erfcinv", 1e-100, 15.065574702592645, none},
        {"erfcinv", 1e-10, 4.572824967389486, 4.572824954986572},
        {"erfcinv", 0.01, 1.8213863677184496, 1.8213863372802734},
        {"erfcinv", 0.5, 0.4769362762044699, 0.4769362807273865},
        {"erfcinv", 0.999, 0.0008862271574665529, 0.0008862157701514661},
        {"erfcinv", 1.5, -0.4769362762044699, -0.4769362807273865},
        {"erfcinv", 1.99, -1.8213863677184494, -1.8213865756988525},
        {"erfcinv", 1.9999999999999996, -5.74587239219118, -inf},
        {"erfcx", -26.6, 3.894337719605585e+307, inf},
        {"erfcx", -20.0, 1.0442939379528289e+174, inf},
        {"erfcx", -9.0, 3.0121946291700612e+35, 3.0121947234592256e+35},
        {"erfcx", -3.0, 16205.988853999586, 16205.9892578125},
        {"erfcx", -1.0, 5.008980080762283, 5.0089802742004395},
        {"erfcx", -0.1, 1.1236433541992095, 1.123643398284912},
        {"erfcx", -1e-08, 1.0000000112837917, 1.0},
        {"erfcx", 1e-05, 0.9999887163083283, 0.9999887347221375},
        {"erfcx", 0.3, 0.7345993345676551, 0.7345993518829346},
        {"erfcx", 1.0, 0.427583576155807, 0.42758357524871826},
        {"erfcx", 2.0, 0.25539567631050575, 0.25539568066596985},
        {"erfcx", 3.9, 0.14031418160068973, 0.14031417667865753},
        {"erfcx", 4.1, 0.133834116418652, 0.1338341236114502},
        {"erfcx", 5.0, 0.11070463773306863, 0.11070463806390762},
        {"erfcx", 10.0, 0.05614099274382259, 0.05614099279046059},
        {"erfcx", 50.0, 0.011281536265323773, 0.01128153596073389},
        {"erfcx", 1000.0, 0.0005641893014533876, 0.0005641892785206437},
        {"erfcx", 10000000000.0, 5.641895835477563e-11, 5.6418959781812106e-11},
        {"erfcx", 1e+100, 5.6418958354775625e-101, none},
        {"erfcx", 1e+300, 5.641895835477562e-301, none},
    };
    for (const Reference& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "(" + num(c.x) + ")");
        const auto d = call(c.name, {scalar(c.x)});
        ASSERT_EQ(d->type(), zelv::ZA_DOUBLE);
        // The limits are four units in double and two in single, not equality, so a different but
        // accurate math library still passes.
        EXPECT_LE(ulps_apart(first<double>(*d), c.expected), 4u) << num(first<double>(*d));
        // The marker is NaN, which never equals itself, so it has to be found with isnan.
        if (std::isnan(c.expected_single)) continue;
        // The cast rounds the argument in the same way as the reference was prepared, and a single
        // input must give a single result.
        const auto s = call(c.name, {scalar(static_cast<float>(c.x))});
        ASSERT_EQ(s->type(), zelv::ZA_SINGLE);
        EXPECT_LE(ulps_apart(first<float>(*s), static_cast<float>(c.expected_single)), 2u) << numf(first<float>(*s));
    }
}

// For non-negative arguments the steps are fixed, so these are the bits on every build.
TEST(Erfcx, FixedStepsGiveExactBits) {
    // EXPECT_EQ replaces the tolerance used above, so a change in the order of operations for
    // these arguments can break the test. At 1e300 the value is 1 / (x * sqrt(pi)), about
    // 5.64e-301, still a normal number.
    const std::pair<double, double> doubles[] = {
        {0, 1}, {0.5, 0.6156903441929258}, {1, 0.427583576155807}, {4, 0.13699945762506138},
        {1e300, 5.641895835477563e-301}, {inf, 0},
    };
    for (auto [x, y] : doubles) EXPECT_EQ(zelv::erfcx(x), y) << num(x);
    EXPECT_EQ(zelv::erfcx(-0.0), 1.0);
    EXPECT_EQ(zelv::erfcx(0.0f), 1.0f);
    EXPECT_EQ(zelv::erfcx(-0.0f), 1.0f);
    EXPECT_EQ(zelv::erfcx(std::numeric_limits<float>::infinity()), 0.0f);
    // erfcx(x) is exp(x^2) * erfc(x). Towards -Inf erfc tends to 2 while the exponential grows
    // without bound, so the limit is +Inf.
    EXPECT_EQ(zelv::erfcx(-inf), inf);
    EXPECT_EQ(zelv::erfcx(-std::numeric_limits<float>::infinity()), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(zelv::erfcx(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(zelv::erfcx(std::numeric_limits<float>::quiet_NaN())));
    // The reflection's overflow edge.
    EXPECT_TRUE(std::isfinite(zelv::erfcx(-26.6)));
    // For large negative x the result is close to 2 * exp(x^2), and a double overflows when its
    // logarithm passes about 709.8. At -26.6 the logarithm is about 708.3, at -26.7 about 713.6.
    EXPECT_EQ(zelv::erfcx(-26.7), inf);
    EXPECT_TRUE(std::isfinite(zelv::erfcx(-9.0f)));
    // The same edge in single lies near 88.7: -9 gives about 81.7 and stays finite, -9.5 gives
    // about 90.9.
    EXPECT_EQ(zelv::erfcx(-9.5f), std::numeric_limits<float>::infinity());
}

// The builtin maps whole runs at once; every element is still the scalar function's value.
template <class T> void expect_erfcx_elements(const std::vector<T>& xs) {
    // Puts the inputs in a single row, so one builtin call sees ordinary and special values side
    // by side and a special value must not disturb its neighbours.
    auto* m = new matrix<T>(std::vector<long>{1, static_cast<long>(xs.size())});
    for (std::size_t i = 0; i < xs.size(); ++i) (*m)[static_cast<long>(i)] = xs[i];
    const auto r = call("erfcx", {std::make_shared<const za_obj>(za_obj(zelv::matrix_elem_traits<T>::code, m))});
    const auto& y = r->payload<matrix<T>>();
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const T expected = zelv::erfcx(xs[i]);
        // The bytes are compared so that even a last-bit difference between the array and scalar
        // paths fails. NaN is the exception: both must be NaN, but their bit patterns may differ.
        EXPECT_TRUE(std::memcmp(&y(static_cast<long>(i)), &expected, sizeof(T)) == 0 || (std::isnan(expected) && std::isnan(y(static_cast<long>(i)))))
            << elem_text(xs[i]) << ": " << elem_text(y(static_cast<long>(i)));
    }
}

TEST(Erfcx, ArrayElementsAreTheScalarValues) {
    std::vector<double> xs{-inf, -27.0, -26.6, -3, -0.5, -0.0, 0, 1e-300, 0.5, 4, 1e300, inf,
                           std::numeric_limits<double>::quiet_NaN()};
    // Adds 200 values of both signs. The exponent i % 12 - 4 runs from -4 to 7, so magnitudes stay
    // below 128 and neighbouring elements fall in different ranges of the function.
    for (int i = 0; i < 200; ++i) xs.push_back(std::ldexp(std::sin(double(i)), i % 12 - 4));
    expect_erfcx_elements(xs);
    std::vector<float> fs;
    // Reuses the same points in single, where some change class: 1e-300 becomes 0.
    for (double x : xs) fs.push_back(static_cast<float>(x));
    expect_erfcx_elements(fs);
}

// Fills an n x 1 matrix by calling make with each index, so the input depends on the index alone
// and is the same in each run.
template <class T> value column(long n, T (*make)(long)) {
    auto* m = new matrix<T>(std::vector<long>{n, 1});
    for (long i = 0; i < n; ++i) (*m)[i] = make(i);
    return std::make_shared<const za_obj>(za_obj(zelv::matrix_elem_traits<T>::code, m));
}

// Angles that hit every exact class and the formula in between, and arguments in (-1, 2).
double angle(long i) { return i % 3 ? double(i % 1440 - 720) : (i % 1440 - 720) + 0.25; }
// The angles are whole or quarter degrees of modest size, so the cast loses nothing and single
// sees the same angles as double.
float angle_single(long i) { return static_cast<float>(angle(i)); }
// One element in five has an imaginary part of 0.5 and the others lie on the real axis, so the two
// kinds alternate within one loop.
std::complex<double> angle_complex(long i) { return {angle(i), i % 5 ? 0.0 : 0.5}; }
std::complex<float> angle_complex_single(long i) { return {angle_single(i), i % 5 ? 0.0f : 0.5f}; }
// The divisor is one less than the column length in the test below, so the first value is -1 and
// the last is 2. Change the two together. The range goes past the domains of erfinv (above 1) and
// erfcinv (below 0), so those results are compared as well.
double unit(long i) { return -1.0 + 3.0 * double(i) / 10006.0; }
float unit_single(long i) { return static_cast<float>(unit(i)); }

TEST(SpecialFunctionLoops, SerialAndParallelGiveTheSameText) {
    // An odd length cannot be divided evenly into vectors or equal blocks of even size, so a
    // leftover tail is exercised too.
    const long n = 10007;
    const value angles[] = {column<double>(n, angle), column<float>(n, angle_single),
                            column<std::complex<double>>(n, angle_complex),
                            column<std::complex<float>>(n, angle_complex_single)};
    const value units[] = {column<double>(n, unit), column<float>(n, unit_single)};
    auto check = [](const char* name, const value& x) {
        SCOPED_TRACE(std::string(name) + " of " + x->brief_type_str());
        std::shared_ptr<za_obj> serial, parallel;
        {
            elementwise_execution_scope scope(elementwise_execution::serial);
            serial = call(name, {x});
        }
        {
            elementwise_execution_scope scope(elementwise_execution::parallel);
            parallel = call(name, {x});
        }
        EXPECT_EQ(serial->type(), x->type());
        // Comparing text instead of elements lets a NaN in one result match a NaN in the other,
        // which == would not.
        EXPECT_EQ(text(*serial), text(*parallel));
    };
    for (const char* name : {"sind", "cosd", "tand", "cotd", "cscd", "secd", "sinpi", "cospi"})
        for (const value& x : angles) check(name, x);
    for (const char* name : {"erf", "erfc", "erfinv", "erfcinv", "erfcx"})
        for (const value& x : units) check(name, x);
}

// A filled result needs rows x cols entries: a count beyond what can exist is the out-of-memory
// error, raised before the output changes; keeping the pattern needs only the stored entries.
TEST(SpecialFunctionSparse, FilledResultTooLarge) {
    // Four columns of this many rows make 2^64 - 4 entries, more than a long can hold; a wrapped
    // product would be -4. The size therefore has to be checked without relying on the plain
    // product.
    const long huge = std::numeric_limits<long>::max() / 2;
    const value x = std::make_shared<const za_obj>(za_obj(zelv::ZA_SPARSE_DOUBLE, new sparse_matrix<double>(huge, 4, 0)));
    // These functions are not zero at zero: cosd(0) is 1 and cotd(0) is infinite, for example.
    // Each entry that is not stored would need a value of its own, so the result cannot stay
    // sparse in pattern.
    for (const char* name : {"cosd", "cotd", "cscd", "secd", "cospi", "erfc", "erfcinv"}) {
        SCOPED_TRACE(name);
        // The output starts out holding 7, so the check after the throw can tell whether the
        // failed call touched it. The builtin is looked up and called directly because the test
        // has to supply this output itself.
        std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>(7.0)};
        std::vector<value> in{x};
        EXPECT_THROW(zelv::lookup_builtin_function(name)(in, out), std::bad_alloc);
        EXPECT_EQ(text(*out[0]), "7");
    }
    // These functions map 0 to 0, so the empty pattern carries over and the same huge size
    // succeeds with nothing to fill.
    for (const char* name : {"sind", "tand", "sinpi", "erf", "erfinv"}) EXPECT_EQ(call(name, {x})->type(), zelv::ZA_SPARSE_DOUBLE);
}

}  // namespace
