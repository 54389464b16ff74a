/*
 * Pins down how matrix_numeric_cast converts arrays between numeric, character and logical types,
 * with the target code given at compile time or at run time. Most tests build a small row, pass it
 * through cast_all and compare the elements with values worked out by hand or by the standard
 * library. Others check what surrounds the element rules: payload sharing, shapes, strided views,
 * empty results, and equal output from serial and parallel loops under a cast_execution_scope. The
 * last test covers convert_args_to_same_type, which brings a range of arguments to one common type
 * in place.
 */
#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>

#include "value_helpers.hpp"

using namespace zelv;
using namespace zelv::internal;
using namespace testing_values;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double qnan = std::numeric_limits<double>::quiet_NaN();

// N is the target type code and T must be the element type stored for it, for example 2 with short
// or 9 with double, because the payload is read back as T.
template <int N, class T>
std::vector<T> cast_all(const value& v) {
    auto r = matrix_numeric_cast<N>(v);
    EXPECT_TRUE(r);
    // EXPECT_TRUE does not stop the test, so an empty result has to leave here before it is
    // dereferenced. The caller's comparison then fails against the empty vector.
    if (!r) return {};
    EXPECT_EQ(r->type(), N);
    return elements<T>(*r);
}

// Bit patterns, so that NaN and the sign of zero count.
template <class T>
bool same_bits(const std::vector<T>& a, const std::vector<T>& b) {
    // Sizes are compared first so that memcmp stays within both buffers, and empty vectors skip it
    // because their data() may be null.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

TEST(NumericCast, DoubleToInt16RoundsHalfAwayAndSaturates) {
    auto v = row<double>({qnan, inf, -inf, -0.5, 0.5, 1.5, 2.5, 32766.5, 40000});
    EXPECT_EQ((cast_all<2, short>(v)), (std::vector<short>{0, 32767, -32768, -1, 1, 2, 3, 32767, 32767}));
    auto w = row<double>({-0.4, -2.5, 32767, -32768.4, -40000});
    EXPECT_EQ((cast_all<2, short>(w)), (std::vector<short>{0, -3, 32767, -32768, -32768}));
}

// The inputs sit on both sides of each target's limits. The hard cases are the wide targets, whose
// largest integer has no exact floating-point form and rounds up to a power of two that is already
// out of range.
TEST(NumericCast, FloatingToIntegerLimits) {
    const double two63 = 9223372036854775808.0, two64 = 18446744073709551616.0;
    EXPECT_EQ((cast_all<1, signed char>(row<double>({qnan, inf, -inf, 127.4, 126.5, -0.5, -128.7, 1e300}))),
              (std::vector<signed char>{0, 127, -128, 127, 127, -1, -128, 127}));
    EXPECT_EQ((cast_all<5, unsigned char>(row<double>({qnan, inf, -inf, -0.3, 0.4, 0.5, 254.5, 300}))),
              (std::vector<unsigned char>{0, 255, 0, 0, 0, 1, 255, 255}));
    // 2147483646.5 and -2147483647.5 round exactly onto the limits, while -2147483648.6 would
    // round to one below the minimum and is clamped.
    EXPECT_EQ((cast_all<3, int>(row<double>({2147483646.5, 2147483647.4, 1e10, -2147483647.5, -2147483648.6}))),
              (std::vector<int>{2147483647, 2147483647, 2147483647, -2147483648, -2147483648}));
    // 2147483520 is the largest float below 2^31. The next one, 2^31 itself, no longer fits an
    // int, so it must saturate instead of being converted directly.
    EXPECT_EQ((cast_all<3, int>(row<float>({2147483520.0f, 2147483648.0f, -2147483648.0f}))),
              (std::vector<int>{2147483520, 2147483647, -2147483647 - 1}));
    // 9223372036854774784 is 2^63 - 1024, the largest double below 2^63, and must come through
    // unchanged. The maximum long turns into 2^63 as a double, so a test for "greater than the
    // maximum" would let 2^63 through; -2^63 is exactly the minimum.
    EXPECT_EQ((cast_all<4, long>(row<double>({9223372036854774784.0, two63, inf, -two63, -inf}))),
              (std::vector<long>{9223372036854774784L, std::numeric_limits<long>::max(),
                                 std::numeric_limits<long>::max(), std::numeric_limits<long>::min(),
                                 std::numeric_limits<long>::min()}));
    EXPECT_EQ((cast_all<4, long>(row<float>({9223371487098961920.0f, 9223372036854775808.0f}))),
              (std::vector<long>{9223371487098961920L, std::numeric_limits<long>::max()}));
    EXPECT_EQ((cast_all<7, unsigned>(row<double>({4294967294.5, 4294967295, 4294967296, -1e300}))),
              (std::vector<unsigned>{4294967295u, 4294967295u, 4294967295u, 0u}));
    // Values from 2^63 up to 2^64 fit the unsigned target but not a signed 64-bit step in between.
    // 2^64 - 2048 is the largest double below the limit, and 2^64 itself saturates.
    EXPECT_EQ((cast_all<8, unsigned long>(row<double>({two63, two64 - 2048, two64, two63 + 4611686018427387904.0}))),
              (std::vector<unsigned long>{9223372036854775808ul, 18446744073709549568ul, 18446744073709551615ul,
                                          13835058055282163712ul}));
    EXPECT_EQ((cast_all<8, unsigned long>(row<float>({18446742974197923840.0f, 18446744073709551616.0f}))),
              (std::vector<unsigned long>{18446742974197923840ul, 18446744073709551615ul}));
}

// A plain C++ comparison of signed with unsigned converts the negative side, so -1 would look like
// 18446744073709551615 and clamp to the maximum instead of 0. In the other direction, casting
// before clamping would turn the largest unsigned long into -1.
TEST(NumericCast, IntegerClampingComparesInOwnSignedness) {
    EXPECT_EQ((cast_all<2, short>(row<int>({-40000, 40000}))), (std::vector<short>{-32768, 32767}));
    EXPECT_EQ((cast_all<3, int>(row<long>({3000000000L, -3000000000L}))),
              (std::vector<int>{2147483647, -2147483647 - 1}));
    EXPECT_EQ((cast_all<6, unsigned short>(row<short>({-5, 7}))), (std::vector<unsigned short>{0, 7}));
    EXPECT_EQ((cast_all<2, short>(row<unsigned short>({40000}))), (std::vector<short>{32767}));
    EXPECT_EQ((cast_all<8, unsigned long>(row<long>({-1}))), (std::vector<unsigned long>{0}));
    EXPECT_EQ((cast_all<4, long>(row<unsigned long>({18446744073709551615ul, 9223372036854775808ul,
                                                     9223372036854775807ul}))),
              (std::vector<long>{9223372036854775807L, 9223372036854775807L, 9223372036854775807L}));
    EXPECT_EQ((cast_all<5, unsigned char>(row<unsigned long>({18446744073709551615ul}))),
              (std::vector<unsigned char>{255}));
    EXPECT_EQ((cast_all<7, unsigned>(row<long>({4294967296L, -1}))), (std::vector<unsigned>{4294967295u, 0}));
}

TEST(NumericCast, CharIsSignedEightBitBothWays) {
    auto bytes = row<char>({'\x41', '\xE4', '\xC8', '\xFF'});
    EXPECT_EQ((cast_all<1, signed char>(bytes)), (std::vector<signed char>{65, -28, -56, -1}));
    EXPECT_EQ((cast_all<2, short>(bytes)), (std::vector<short>{65, -28, -56, -1}));
    EXPECT_EQ((cast_all<5, unsigned char>(bytes)), (std::vector<unsigned char>{65, 0, 0, 0}));
    EXPECT_EQ((cast_all<9, double>(bytes)), (std::vector<double>{65, -28, -56, -1}));
    EXPECT_EQ((cast_all<13, char>(row<unsigned char>({200, 127}))), (std::vector<char>{127, 127}));
    EXPECT_EQ((cast_all<13, char>(row<short>({300, -300, -129}))), (std::vector<char>{127, -128, -128}));
    EXPECT_EQ((cast_all<13, char>(row<double>({2.5, -2.5, 126.5, -127.5, -0.4, 1e10, -1e10, qnan, inf, -inf}))),
              (std::vector<char>{3, -3, 127, -128, 0, 127, -128, 0, 127, -128}));
    EXPECT_EQ((cast_all<13, char>(row<bool>({true, false}))), (std::vector<char>{1, 0}));
}

// Integers must go straight to float, since passing through double rounds twice.
TEST(NumericCast, ToSingleRoundsOnceFromTheSource) {
    // Floats are 2^30 apart here, so this value lies just above the midpoint 2^53 + 2^29 and
    // rounds up to 2^53 + 2^30. Going through double first would drop the final 1, leave an exact
    // tie and round to even, giving 2^53.
    const long a = (1L << 53) + (1L << 29) + 1;
    const float expect = static_cast<float>(std::ldexp(1.0, 53) + std::ldexp(1.0, 30));
    EXPECT_EQ((cast_all<10, float>(row<long>({a}))), (std::vector<float>{expect}));
    EXPECT_EQ((cast_all<10, float>(row<unsigned long>({static_cast<unsigned long>(a)}))), (std::vector<float>{expect}));
    auto c = cast_all<12, std::complex<float>>(row<long>({a}));
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0], std::complex<float>(expect, 0));
    // Doubles are 2 apart above 2^53, so 2^53 + 3 is a tie between + 2 and + 4 and goes to the
    // even neighbour, 9007199254740996.
    EXPECT_EQ((cast_all<9, double>(row<long>({(1L << 53) + 3}))), (std::vector<double>{9007199254740996.0}));
    EXPECT_EQ((cast_all<9, double>(row<unsigned long>({18446744073709551615ul}))),
              (std::vector<double>{18446744073709551616.0}));
    EXPECT_EQ((cast_all<10, float>(row<unsigned>({4294967295u}))), (std::vector<float>{4294967296.0f}));
    // 1e39 exceeds the float range and becomes infinity rather than the largest float. 1e-40 must
    // survive as a subnormal, and -2^-150, half the smallest subnormal, rounds to a zero that
    // keeps its sign.
    auto narrowed = cast_all<10, float>(row<double>({1e39, -1e39, 1e-40, -std::ldexp(1.0, -150)}));
    EXPECT_EQ(narrowed[0], std::numeric_limits<float>::infinity());
    EXPECT_EQ(narrowed[1], -std::numeric_limits<float>::infinity());
    EXPECT_GT(narrowed[2], 0.0f);
    EXPECT_TRUE(narrowed[3] == 0.0f && std::signbit(narrowed[3]));
}

// Conversions from complex to real, integer or logical use the real part alone: (0, 1) gives 0 and
// false although its imaginary part is nonzero. NaN counts as false.
TEST(NumericCast, ComplexAndLogicalRules) {
    using cd = std::complex<double>;
    auto z = row<cd>({cd(0, 1), cd(3.7, -2), cd(qnan, 1), cd(-3, 0), cd(2.5, -7)});
    EXPECT_EQ((cast_all<3, int>(z)), (std::vector<int>{0, 4, 0, -3, 3}));
    EXPECT_EQ((cast_all<14, bool>(z)), (std::vector<bool>{false, true, false, true, true}));
    const auto re = cast_all<9, double>(z);
    EXPECT_TRUE(re[0] == 0 && re[1] == 3.7 && std::isnan(re[2]) && re[3] == -3 && re[4] == 2.5);
    // The smallest subnormal, 4.9e-324, is still nonzero and so true, while NaN and both zeros are
    // false.
    auto d = row<double>({-0.0, qnan, inf, 4.9e-324, 0.0});
    EXPECT_EQ((cast_all<14, bool>(d)), (std::vector<bool>{false, false, true, true, false}));
    // The sign of a negative zero stays in the real part, and the added imaginary part is positive
    // zero.
    auto zc = cast_all<11, cd>(row<double>({-0.0}));
    EXPECT_TRUE(std::signbit(zc[0].real()) && !std::signbit(zc[0].imag()));
    EXPECT_EQ((cast_all<11, cd>(row<bool>({true, false}))), (std::vector<cd>{cd(1, 0), cd(0, 0)}));
    auto cf = cast_all<12, std::complex<float>>(row<cd>({cd(1e39, -1e-50)}));
    EXPECT_EQ(cf[0].real(), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(cf[0].imag() == 0 && std::signbit(cf[0].imag()));
    EXPECT_EQ((cast_all<14, bool>(row<signed char>({-1, 0}))), (std::vector<bool>{true, false}));
    EXPECT_EQ((cast_all<14, bool>(row<char>({'\x9C', 0}))), (std::vector<bool>{true, false}));
}

// The rounding of the integer rules must equal round()/roundf() for every value in range.
TEST(NumericCast, RoundingMatchesLibraryRound) {
    // The fixed seed makes a failure repeatable.
    std::mt19937_64 gen(7);
    std::vector<double> xs;
    for (int i = 0; i < 20000; ++i) {
        // Scales from 2^0 to 2^61 spread the values over nearly all magnitudes of a long.
        const double scale = std::ldexp(1.0, static_cast<int>(gen() % 62));
        xs.push_back((static_cast<double>(gen() % 2000001) / 1000.0 - 1000.0) * scale / 1000.0);
        // Each random value brings a tie and the number just inside it. For 0.49999999999999994,
        // adding 0.5 already rounds to 1.0, so a cast written as floor(x + 0.5) would give 1 where
        // round() gives 0.
        xs.push_back(std::floor(xs.back()) + 0.5);
        xs.push_back(std::nextafter(xs.back(), 0.0));
    }
    auto v = generated<double>({1, static_cast<long>(xs.size())}, [&](long i) { return xs[i]; });
    auto got = cast_all<4, long>(v);
    for (size_t i = 0; i < xs.size(); ++i) {
        // Converting an out-of-range value to long is undefined in C++, so the reference is
        // computed only below the limit. The int loop further down does the same.
        if (std::fabs(xs[i]) >= 9.2e18) continue;
        ASSERT_EQ(got[i], static_cast<long>(std::round(xs[i]))) << xs[i];
    }
    auto vf = generated<float>({1, static_cast<long>(xs.size())}, [&](long i) { return static_cast<float>(xs[i]); });
    auto gotf = cast_all<3, int>(vf);
    for (size_t i = 0; i < xs.size(); ++i) {
        const float x = static_cast<float>(xs[i]);
        if (std::fabs(x) >= 2.1e9f) continue;
        ASSERT_EQ(gotf[i], static_cast<int>(std::roundf(x))) << x;
    }
}

// A cast to the type the value already has returns a new object around the same payload, without
// copying elements. A write through one payload pointer would therefore be visible through the
// other.
TEST(NumericCast, SameTypeSharesThePayload) {
    auto v = row<double>({1, 2, 3});
    // The count is taken before the cast and compared before the second one, because each result
    // that shares the payload would add to it.
    const long before = v->payload_use_count();
    auto r = matrix_numeric_cast<9>(v);
    ASSERT_TRUE(r);
    EXPECT_NE(r.get(), v.get());
    EXPECT_EQ(r->payload_ptr().get(), v->payload_ptr().get());
    EXPECT_EQ(v->payload_use_count(), before + 1);
    auto runtime = matrix_numeric_cast(v, 9);
    EXPECT_EQ(runtime->payload_ptr().get(), v->payload_ptr().get());
}

// An unsupported target code or source yields an empty pointer and no exception, so callers must
// test the result before using it.
TEST(NumericCast, UnsupportedCodesAndSourcesGiveEmpty) {
    auto v = row<double>({1});
    for (int code : {0, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 31, 38, -1}) EXPECT_FALSE(matrix_numeric_cast(v, code)) << code;
    const value others[] = {str("abc"), std::make_shared<za_obj>(ZA_CELL, new cell_array(1, 2)),
                            std::make_shared<za_obj>()};
    for (const auto& o : others) {
        EXPECT_FALSE(matrix_numeric_cast<9>(o));
        EXPECT_FALSE(matrix_numeric_cast<26>(o));
        EXPECT_FALSE(matrix_numeric_cast(o, 1));
    }
}

// Dimensions carry over for three-dimensional and for empty arrays, where 0 by 3 must not collapse
// to 0 by 0. Element 7 holds 7 - 5 = 2, and element 0 holds -5, which clamps to 0.
TEST(NumericCast, ShapesAreKept) {
    auto r = matrix_numeric_cast<8>(generated<int>({2, 3, 4}, [](long i) { return static_cast<int>(i) - 5; }));
    EXPECT_EQ(r->payload<matrix<unsigned long>>().dim_vec(), (std::vector<long>{2, 3, 4}));
    EXPECT_EQ(elements<unsigned long>(*r)[7], 2u);
    EXPECT_EQ(elements<unsigned long>(*r)[0], 0u);
    auto e = matrix_numeric_cast<9>(array<short>({0, 3}, {}));
    EXPECT_EQ(e->payload<matrix<double>>().dim_vec(), (std::vector<long>{0, 3}));
    auto e3 = matrix_numeric_cast<3>(array<double>({3, 0, 2}, {}));
    EXPECT_EQ(e3->payload<matrix<int>>().dim_vec(), (std::vector<long>{3, 0, 2}));
}

// A view must be read through its strides, not as if its elements were contiguous.
TEST(NumericCast, StridedViewsReadThroughStrides) {
    // Storage is column by column and each element equals its storage index plus 0.5, so an
    // element read from the wrong place shows up as a wrong number.
    auto base = generated<double>({4, 6}, [](long i) { return i + 0.5; });
    const auto& m = base->payload<matrix<double>>();
    struct Case { matrix<double> view; };
    const Case cases[] = {
        {m.view(2, 3, 1, 8, 1)},                                // rows 1-2 of every second column
        {m.view(2, 3, 1, 4, 2)},                                // rows 1 and 3 of columns 0-2
        {m.view(std::vector<long>{2, 2, 2}, std::vector<long>{2, 4, 12}, 1)},  // 3-D with row step 2
        {m.view(std::vector<long>{1, 6}, std::vector<long>{1, 4}, 3)},          // the last row
    };
    for (const auto& c : cases) {
        auto view = std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(c.view));
        // The contiguous copy holds the same elements in the same order and serves as the
        // reference for the view.
        auto copy = std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(c.view.contiguous()));
        for (auto mode : {cast_execution::serial, cast_execution::parallel}) {
            cast_execution_scope scope(mode);
            EXPECT_EQ((cast_all<3, int>(view)), (cast_all<3, int>(copy)));
            // Target 28 is tried on two-dimensional views only; both results are cast back to
            // double so that their elements can be compared.
            if (c.view.ndims() == 2) {
                auto sv = matrix_numeric_cast<28>(view), sc = matrix_numeric_cast<28>(copy);
                EXPECT_EQ((cast_all<9, double>(sv)), (cast_all<9, double>(sc)));
            }
        }
    }
    // rows 1-2 of columns 0, 2, 4 hold 1.5, 2.5, 9.5, 10.5, 17.5, 18.5
    auto v = std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(m.view(2, 3, 1, 8, 1)));
    // Reading six adjacent elements from the same start would give 2, 3, 4, 5, 6, 7 instead.
    EXPECT_EQ((cast_all<3, int>(v)), (std::vector<int>{2, 3, 10, 11, 18, 19}));
}

// The loop form never changes a result, at the edges of the threshold and for large arrays,
// with any team size.
TEST(NumericCast, SerialAndParallelGiveIdenticalResults) {
    // Every seventh element is NaN, and the swing of about 40000 passes the limits of short, so
    // both special rules are exercised in each loop form.
    auto value_at = [](long i) { return (i % 7 == 0) ? qnan : std::sin(static_cast<double>(i)) * 40000.0 + 0.5; };
    for (long n : {100L, 101L, 1000000L}) {
        auto v = generated<double>({1, n}, value_at);
        auto cv = generated<std::complex<double>>({n, 1}, [&](long i) { return std::complex<double>(value_at(i), i); });
        std::vector<short> s16;
        std::vector<float> s32;
        std::vector<bool> lg;
        std::vector<std::complex<float>> cf;
        {
            // The block ends the serial scope once the reference results are taken, before the
            // other modes are set.
            cast_execution_scope scope(cast_execution::serial);
            s16 = cast_all<2, short>(v);
            s32 = cast_all<10, float>(v);
            lg = cast_all<14, bool>(v);
            cf = cast_all<12, std::complex<float>>(cv);
        }
        for (int threads : {1, 2, 7}) {
            omp_set_num_threads(threads);
            for (auto mode : {cast_execution::parallel, cast_execution::automatic}) {
                cast_execution_scope scope(mode);
                EXPECT_EQ((cast_all<2, short>(v)), s16) << n << " " << threads;
                // Bits are compared because the NaN elements would make == fail even for identical
                // results; the short and logical results hold no NaN.
                EXPECT_TRUE(same_bits(cast_all<10, float>(v), s32)) << n << " " << threads;
                EXPECT_EQ((cast_all<14, bool>(v)), lg) << n;
                EXPECT_TRUE(same_bits(cast_all<12, std::complex<float>>(cv), cf)) << n;
            }
        }
    }
    // The team size set in the loop would otherwise carry over to tests that run later in this
    // process.
    omp_set_num_threads(omp_get_num_procs());
}

// Arguments that already agree keep their type. A mixture becomes double, or complex double as
// soon as one argument is complex, so float with short gives 9 and not 10.
TEST(NumericCast, CommonTypeOfArguments) {
    using cd = std::complex<double>;
    struct Case {
        std::vector<value> args;
        std::vector<int> types;
    };
    const Case cases[] = {
        {{row<signed char>({1}), row<signed char>({2})}, {1, 1}},
        {{row<signed char>({1}), row<double>({2})}, {9, 9}},
        {{row<float>({1}), row<short>({2})}, {9, 9}},
        {{row<double>({1}), row<std::complex<float>>({{1, 2}})}, {11, 11}},
        {{row<cd>({{1, 2}}), row<double>({1}), row<signed char>({3})}, {11, 11, 11}},
        {{row<double>({1}), row<signed char>({1}), row<bool>({true})}, {9, 9, 9}},
    };
    // Each case is copied because the conversion replaces the entries of the vector it is given.
    for (auto c : cases) {
        convert_args_to_same_type(c.args, 0, static_cast<long>(c.args.size()));
        for (size_t i = 0; i < c.args.size(); ++i) EXPECT_EQ(c.args[i]->type(), c.types[i]);
    }
    std::vector<value> args{row<double>({1}), text("a")};
    // The range runs from the start index up to but not including the end. Text inside it is
    // rejected, as are an empty range (1, 1) and an end past the two arguments.
    EXPECT_EQ(error_of([&] { convert_args_to_same_type(args, 0, 2); }), "输入数据必须为数值或逻辑值。");
    EXPECT_EQ(error_of([&] { convert_args_to_same_type(args, 1, 1); }), "输入参数错误 : startInde与endIndex不合理。");
    EXPECT_EQ(error_of([&] { convert_args_to_same_type(args, 0, 3); }), "输入参数错误 : startInde与endIndex不合理。");
    EXPECT_EQ(args[1]->type(), ZA_CHAR);
}
