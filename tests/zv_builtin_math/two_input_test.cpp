// atan2, atan2d, hypot, pow2 and idivide: idivide's element rule in the four modes over the
// operand pairs, and the same bits from serial and parallel loops on each side of each threshold.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arith_support.hpp"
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

}  // namespace
}  // namespace arith_test
