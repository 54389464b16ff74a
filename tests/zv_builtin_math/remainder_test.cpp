// mod and rem: the floating rules with their tolerance and special values,
// same-class integers, a signed integer by a double, char and logical pairs,
// refusals, and the same bits on every loop form.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

#include "arith_support.hpp"
#include "execution_support.hpp"

namespace arith_test {
namespace {

using zelv::matrix;
using zelv::internal::elementwise_execution;

// Calls the builtins mod and rem by name on small operands and compares both the result's type
// code and its value with what the rule demands. Hand-picked edge cases sit in tables that one
// loop runs, comparing printed text. Where a whole range can be enumerated, the builtin is instead
// checked against a second computation: fmod for whole doubles, plain integer formulas for 8-bit
// pairs, and 128-bit integer arithmetic for integers mixed with doubles. The closing tests cover
// refusals and broadcasting, then demand identical bits from serial and parallel execution, so
// neither path can drift from the other.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

using i8 = signed char;
using u8 = unsigned char;
using i16 = short;
using u32 = unsigned int;

// One table row: dividend a, divisor b, the type code the result must carry and its printed text.
// The code is needed beside the text because a single and a double can print alike, as 1.5 does.
struct Case {
    const char* op;
    value a;
    value b;
    int type;
    std::string expected;
};

void run_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // Names the operands with their types in the failure output, since all rows of a table
        // share the same two expectations below.
        SCOPED_TRACE(std::string(c.op) + "(" + text(*c.a) + " " + c.a->brief_type_str() + ", " + text(*c.b) + " " +
                     c.b->brief_type_str() + ") -> " + c.expected);
        const auto r = call(c.op, {c.a, c.b});
        EXPECT_EQ(r->type(), c.type);
        // Comparing text keeps -0 apart from 0, which a numeric == would accept as equal, and lets
        // nan match nan.
        EXPECT_EQ(text(*r), c.expected);
    }
}

value d(double x) { return scalar(x); }
value f(float x) { return scalar(x); }
// The code is narrowed to one byte, so ch(200) and ch(-56) build the same operand. The tables
// expect that byte to count as signed: mod of ch(200) by 10 is -56 + 6*10 = 4.
value ch(int code) { return mat<char>(1, 1, {static_cast<char>(code)}); }
value lg(bool v) { return mat<bool>(1, 1, {v}); }

// Zeros print with their sign: which zero a rule gives is part of the rule.
TEST(FloatingRemainder, SignsToleranceAndSpecialValues) {
    // 2^52. Divided by 0.3 it gives about 1.5e16, above 2^53, where doubles have no fractional
    // part; the quotient therefore counts as whole and the remainder is 0.
    const double p52 = 4503599627370496.0;
    // mod floors the quotient, so a nonzero result takes the divisor's sign; rem truncates it, so
    // the result takes the dividend's. For -5 and 3, floor(-1.67) = -2 gives 1 while trunc gives
    // -1 and so -2. The tolerance shows with 0.3 and 0.1: the double quotient is
    // 2.9999999999999996, which is taken as 3, so the answer is 0 rather than nearly 0.1.
    run_cases({
        {"mod", d(5), d(3), 9, "2"},
        {"mod", d(-5), d(3), 9, "1"},
        {"mod", d(5), d(-3), 9, "-1"},
        {"mod", d(-5), d(-3), 9, "-2"},
        {"rem", d(5), d(3), 9, "2"},
        {"rem", d(-5), d(3), 9, "-2"},
        {"rem", d(5), d(-3), 9, "2"},
        {"rem", d(-5), d(-3), 9, "-2"},
        {"mod", d(5.5), d(-2), 9, "-0.5"},
        {"mod", d(-5.5), d(2), 9, "0.5"},
        {"rem", d(-5.5), d(2), 9, "-1.5"},
        {"mod", d(-1), d(1e10), 9, "9999999999"},
        {"rem", d(-1), d(1e10), 9, "-1"},
        // A quotient one unit in the last place from a whole number is an exact
        // multiple.
        {"mod", d(0.3), d(0.1), 9, "0"},
        {"mod", d(1), d(0.1), 9, "0"},
        {"mod", d(-0.3), d(0.1), 9, "0"},
        {"rem", d(0.3), d(0.1), 9, "0"},
        {"rem", d(1.1), d(0.1), 9, "0"},
        {"mod", d(1e17), d(0.3), 9, "0"},
        {"mod", d(p52), d(0.3), 9, "0"},
        {"rem", d(1e17), d(0.3), 9, "0"},
        {"mod", d(10), d(0.3), 9, "0.099999999999999645"},
        {"rem", d(10), d(0.3), 9, "0.099999999999999645"},
        // Zero divisors, equal operands, whole operands.
        {"mod", d(7), d(0), 9, "7"},
        {"mod", d(-0.0), d(0), 9, "-0"},
        {"mod", d(0), d(-0.0), 9, "0"},
        {"rem", d(7), d(0), 9, "nan"},
        {"rem", d(-0.0), d(0), 9, "nan"},
        {"mod", d(-3), d(-3), 9, "0"},
        {"rem", d(-3), d(-3), 9, "0"},
        {"mod", d(-4), d(2), 9, "-0"},
        {"mod", d(6), d(-3), 9, "0"},
        {"mod", d(-0.0), d(2), 9, "-0"},
        {"mod", d(-0.0), d(0.5), 9, "0"},
        {"rem", d(-0.0), d(0.5), 9, "0"},
        {"mod", d(9007199254740994.0), d(3), 9, "1"},
        {"rem", d(9007199254740994.0), d(3), 9, "1"},
        // Infinities and NaN.
        {"mod", d(inf), d(0), 9, "inf"},
        {"mod", d(-inf), d(0), 9, "-inf"},
        {"rem", d(inf), d(0), 9, "nan"},
        {"mod", d(inf), d(3), 9, "nan"},
        {"mod", d(inf), d(inf), 9, "nan"},
        {"rem", d(-inf), d(3), 9, "nan"},
        {"mod", d(3), d(inf), 9, "3"},
        {"mod", d(-3), d(inf), 9, "inf"},
        {"mod", d(3), d(-inf), 9, "-inf"},
        {"mod", d(-3), d(-inf), 9, "-3"},
        {"mod", d(-0.0), d(inf), 9, "0"},
        {"rem", d(-3), d(inf), 9, "-3"},
        {"rem", d(3), d(-inf), 9, "3"},
        {"rem", d(-0.0), d(inf), 9, "-0"},
        {"mod", d(nan), d(0), 9, "nan"},
        {"rem", d(1), d(nan), 9, "nan"},
        // A quotient that overflows counts as whole; one that underflows leaves
        // the dividend.
        {"mod", d(1e300), d(1e-300), 9, "0"},
        {"rem", d(1e300), d(1e-300), 9, "0"},
        {"mod", d(0.5), d(1e-310), 9, "0"},
        {"mod", d(1e-300), d(1e300), 9, "1e-300"},
    });
}

// Whole operands of every sign and size about the integer widths the rules divide in give fmod's
// exact remainder, its zero signs included, bit for bit.
TEST(FloatingRemainder, WholeOperandsAreFmodExactly) {
    // The edges of 32-bit integers, of the range where doubles hold each integer exactly, and of
    // 64-bit integers.
    const double p31 = 0x1p31, p53 = 0x1p53, p63 = 0x1p63;
    // The neighbours follow the spacing of doubles: 2 above 2^53, 1024 just below 2^63 and 2048
    // just above it. A smaller step would round back to the power itself and test nothing new.
    std::vector<double> whole = {0.0, 1, 2, 3, 7, 12, 1e6, p31 - 1, p31, p31 + 1, 0x1p32 + 5, p53 - 1, p53,
                                 p53 + 2, 3 * 0x1p60, p63 - 1024, p63, p63 + 2048, 0x1p64, 1e300};
    // Taken before the loop, which appends to the same vector; testing against the growing size
    // would never end. Negating the leading 0.0 also puts -0.0 in the list.
    const std::size_t positive = whole.size();
    for (std::size_t i = 0; i < positive; ++i) whole.push_back(-whole[i]);
    // Compares representations, because 0.0 == -0.0 would hide a wrong zero sign.
    const auto bits = [](double v) {
        std::uint64_t u;
        std::memcpy(&u, &v, sizeof u);
        return u;
    };
    for (double x : whole)
        for (double y : whole) {
            // These pairs have rules of their own that differ from fmod: by zero, mod returns the
            // dividend where fmod gives NaN, and equal operands give +0 where fmod(-3, -3) gives
            // -0.
            if (y == 0 || x == y) continue;
            SCOPED_TRACE(num(x) + ", " + num(y));
            const double r = std::fmod(x, y);
            // fmod's remainder carries the sign of x. When that is opposite to the sign of y,
            // adding y once turns it into the floored one: for -7 and 3, r is -1 and mod is 2. A
            // zero remainder fails both tests and keeps its sign, so mod(-4, 2) stays -0.
            const double want_mod = (r > 0 && y < 0) || (r < 0 && y > 0) ? r + y : r;
            const auto m = call("mod", {d(x), d(y)}), q = call("rem", {d(x), d(y)});
            EXPECT_EQ(bits(m->payload<matrix<double>>().data()[0]), bits(want_mod));
            EXPECT_EQ(bits(q->payload<matrix<double>>().data()[0]), bits(r));
        }
}

// The operands are widened to double, the double rule is applied, and the result is rounded to
// single at the end. As doubles, 0.3f exceeds three times 0.1f by 7.45e-09, far outside the
// tolerance, so that is the answer instead of 0. Likewise double 0.1 is smaller than 0.1f and
// comes back as the remainder; converting it to single first would make the operands equal and
// give 0. A dividend of 1e300 passes through mod by zero and becomes inf in the final rounding.
TEST(FloatingRemainder, SingleResultsAreTheDoubleRuleRoundedOnce) {
    run_cases({
        {"mod", f(0.3f), f(0.1f), 10, "7.4505806e-09"},
        {"rem", f(0.3f), f(0.1f), 10, "7.4505806e-09"},
        {"mod", f(1), f(0.1f), 10, "0.0999999866"},
        {"rem", f(-1), f(0.1f), 10, "-0.0999999866"},
        {"mod", f(5.5f), f(2), 10, "1.5"},
        {"rem", f(-5.5f), f(2), 10, "-1.5"},
        {"mod", d(1e300), f(0), 10, "inf"},
        {"rem", d(1e300), f(0), 10, "nan"},
        {"mod", d(0.1), f(0.1f), 10, "0.100000001"},
        {"mod", d(-1e300), f(INFINITY), 10, "inf"},
        {"rem", d(-1e300), f(INFINITY), 10, "-inf"},
        {"mod", f(5), ch('a'), 10, "5"},
        {"rem", f(5), ch('a'), 10, "5"},
        {"mod", lg(true), f(-2), 10, "-1"},
    });
}

TEST(CharLogicalRemainder, SmallIntegerAndDoubleRules) {
    // Two chars or two logicals follow the integer rule: rem by zero is 0 and no zero is negative.
    // A char with a logical follows the double rule, so rem by false is nan and mod of -3 by true
    // is -0. The rows near 1 and 3 bracket the tolerance: 1 + 2^-52 is within a relative 2^-52 of
    // 1 and gives 0, while 3 + 2^-50 is off by about 1.33 * 2^-52 and keeps its remainder.
    run_cases({
        {"mod", ch('a'), ch('0'), 9, "1"},
        {"mod", ch(200), ch(10), 9, "4"},
        {"mod", ch(-56), ch(0), 9, "-56"},
        {"mod", ch(-128), ch(-1), 9, "0"},
        {"mod", ch(127), ch(-128), 9, "-1"},
        {"mod", ch(-3), ch(3), 9, "0"},
        {"rem", ch(-56), ch(10), 9, "-6"},
        {"rem", ch('a'), ch(0), 9, "0"},
        {"rem", ch(7), ch(-3), 9, "1"},
        {"rem", ch(-7), ch(3), 9, "-1"},
        {"rem", ch(-6), ch(3), 9, "0"},
        {"mod", ch(-3), lg(true), 9, "-0"},
        {"mod", ch(3), lg(true), 9, "0"},
        {"mod", ch(5), lg(false), 9, "5"},
        {"mod", lg(true), ch(-3), 9, "-2"},
        {"mod", lg(false), ch(-3), 9, "0"},
        {"mod", lg(true), ch(0), 9, "1"},
        {"mod", lg(true), ch(-1), 9, "0"},
        {"rem", ch(5), lg(false), 9, "nan"},
        {"rem", ch(-3), lg(true), 9, "-0"},
        {"rem", lg(true), ch(0), 9, "nan"},
        {"rem", lg(true), ch(-3), 9, "1"},
        {"rem", lg(false), ch(7), 9, "0"},
        {"mod", lg(true), lg(false), 9, "1"},
        {"mod", lg(true), lg(true), 9, "0"},
        {"mod", lg(false), lg(false), 9, "0"},
        {"rem", lg(true), lg(false), 9, "0"},
        {"rem", lg(false), lg(false), 9, "0"},
        {"rem", ch('a'), lg(false), 9, "nan"},
        // With a double: the double rule on the signed byte.
        {"mod", ch(200), d(10), 9, "4"},
        {"mod", ch(56), d(-10), 9, "-4"},
        {"mod", ch(-128), d(0.3), 9, "0.099999999999994316"},
        {"rem", ch(-128), d(0.3), 9, "-0.20000000000000284"},
        {"mod", d(10), ch(-56), 9, "-46"},
        {"mod", d(0.3), ch(-7), 9, "-6.7000000000000002"},
        {"rem", d(0.3), ch(-7), 9, "0.29999999999999999"},
        {"mod", lg(true), d(-inf), 9, "-inf"},
        {"rem", lg(true), d(-inf), 9, "1"},
        {"mod", lg(true), d(0.3), 9, "0.10000000000000009"},
        {"mod", lg(true), d(-0.3), 9, "-0.19999999999999996"},
        {"mod", d(-3), lg(true), 9, "-0"},
        {"mod", d(3 + 0x1p-50), lg(true), 9, "8.8817841970012523e-16"},
        {"mod", d(1 + 0x1p-52), lg(true), 9, "0"},
        {"rem", d(-(1 + 0x1p-52)), lg(true), 9, "0"},
        {"mod", d(inf), lg(false), 9, "inf"},
    });
}

TEST(IntegerRemainder, SameClassAndSignedByDouble) {
    // The minimum divided by -1 has no representable quotient, and the C++ division is undefined,
    // so these rows pin the answer 0 for the signed widths.
    const long i64min = std::numeric_limits<long>::min();
    // With a double divisor, rounding comes after the remainder, so the result can exceed the
    // divisor: 8 - 2*2.7 = 2.6 becomes 3. Halves go away from zero: -7 by 2.5 leaves 0.5, which
    // becomes 1. Saturation turns 999, from -1 by 1000, into 127 for int8, and a NaN becomes 0.
    run_cases({
        {"mod", scalar<i8>(-7), scalar<i8>(3), 1, "2"},
        {"mod", scalar<i8>(7), scalar<i8>(-3), 1, "-2"},
        {"rem", scalar<i8>(-7), scalar<i8>(3), 1, "-1"},
        {"rem", scalar<i8>(7), scalar<i8>(-3), 1, "1"},
        {"mod", scalar<i16>(-5), scalar<i16>(0), 2, "-5"},
        {"rem", scalar<i16>(-5), scalar<i16>(0), 2, "0"},
        {"mod", scalar<i16>(-32768), scalar<i16>(-1), 2, "0"},
        {"mod", scalar<int>(-2147483647 - 1), scalar<int>(-1), 3, "0"},
        {"rem", scalar<int>(-2147483647 - 1), scalar<int>(-1), 3, "0"},
        {"mod", scalar<long>(i64min), scalar<long>(-1), 4, "0"},
        {"rem", scalar<long>(i64min), scalar<long>(-1), 4, "0"},
        {"mod", scalar<long>(i64min), scalar<long>(3), 4, "1"},
        {"rem", scalar<long>(i64min), scalar<long>(3), 4, "-2"},
        {"mod", scalar<unsigned long>(18446744073709551615UL), scalar<unsigned long>(10), 8, "5"},
        {"mod", scalar<u32>(7), scalar<u32>(4294967295U), 7, "7"},
        {"rem", scalar<u8>(200), scalar<u8>(0), 5, "0"},
        {"mod", scalar<u8>(200), scalar<u8>(0), 5, "200"},
        // A signed integer dividend by a double divisor: the double rule, then
        // rounded and saturated.
        {"mod", scalar<i8>(-5), d(inf), 1, "127"},
        {"mod", scalar<i8>(5), d(-inf), 1, "-128"},
        {"mod", scalar<i8>(-128), d(0), 1, "-128"},
        {"mod", scalar<i8>(-1), d(1000), 1, "127"},
        {"mod", scalar<i8>(-7), d(2.5), 1, "1"},
        {"mod", scalar<i8>(7), d(-2.5), 1, "-1"},
        {"mod", scalar<i8>(8), d(2.7), 1, "3"},
        {"mod", scalar<i8>(-123), d(4.1), 1, "0"},
        {"mod", scalar<i8>(5), d(1e-300), 1, "0"},
        {"mod", scalar<i8>(3), d(nan), 1, "0"},
        {"mod", scalar<long>((1L << 62) + 1), d(0), 4, "4611686018427387905"},
        {"mod", scalar<long>(9223372036854775807L), d(inf), 4, "9223372036854775807"},
        {"mod", scalar<long>(-1), d(1e19), 4, "9223372036854775807"},
        {"mod", scalar<int>(-2147483647 - 1), d(-1), 3, "0"},
        {"mod", scalar<i16>(-32768), d(1.5), 2, "1"},
        {"rem", scalar<i8>(-7), d(2.5), 1, "-2"},
        {"rem", scalar<i8>(7), d(0), 1, "0"},
        {"rem", scalar<long>((1L << 62) + 1), d(-inf), 4, "4611686018427387905"},
        {"rem", scalar<i8>(100), d(nan), 1, "0"},
    });
}

// Every pair of 8-bit values, as a column against a row (the tiled walk),
// against the definitions x - floor(x/y)*y and x - trunc(x/y)*y in exact
// integer arithmetic.
long floor_mod(long x, long y) { return y == 0 ? x : x - y * static_cast<long>(std::floor(double(x) / double(y))); }
// C++ integer division already truncates toward zero. A zero divisor gives 0 here, not the
// dividend as in floor_mod. The 8-bit inputs are widened to long, so -128 / -1 cannot overflow.
long trunc_rem(long x, long y) { return y == 0 ? 0 : x - y * (x / y); }

// A 256x1 column against a 1x256 row broadcasts to 256x256, so a single call per operation covers
// all 65536 pairs of bit patterns. T is the operand class; result_code is the type the result must
// have, which differs from the operand's for char.
template <class T> void check_all_pairs(int code, int result_code) {
    matrix<T> col(std::vector<long>{256, 1}), row(std::vector<long>{1, 256});
    // Each bit pattern occurs once; for a signed T the upper half wraps to negatives, 200 becoming
    // -56.
    for (int k = 0; k < 256; ++k) col[k] = row[k] = static_cast<T>(k);
    // The matrices are moved from here, which is why the loops below read the operands back
    // through their payloads.
    const value a = from_matrix(std::move(col)), b = from_matrix(std::move(row));
    // Plain char may be signed or unsigned depending on the platform, so it is read through signed
    // char to match the signed rule.
    auto number = [](T v) -> long {
        if constexpr (std::is_same_v<T, char>)
            return static_cast<signed char>(v);
        else
            return static_cast<long>(v);
    };
    for (const char* op : {"mod", "rem"}) {
        const auto r = call(op, {a, b});
        // Must stop the check on a mismatch, since the payload is read below as the matrix type
        // that this code implies.
        ASSERT_EQ(r->type(), result_code);
        const auto& xs = a->payload<matrix<T>>();
        const auto& ys = b->payload<matrix<T>>();
        for (long j = 0; j < 256; ++j)
            for (long i = 0; i < 256; ++i) {
                const long x = number(xs[i]), y = number(ys[j]);
                const long expected = op[0] == 'm' ? floor_mod(x, y) : trunc_rem(x, y);
                long got;
                // Char pairs produce a double matrix, the integer classes their own. Storage is
                // column-major, so element (i, j) is at i + 256*j.
                if constexpr (std::is_same_v<T, char>)
                    got = static_cast<long>(r->payload<matrix<double>>()[i + 256 * j]);
                else
                    got = static_cast<long>(r->payload<matrix<T>>()[i + 256 * j]);
                if (got != expected)
                    ADD_FAILURE() << op << "(" << x << ", " << y << ") gives " << got << ", not " << expected;
            }
    }
}

TEST(IntegerRemainder, EveryPairOfEightBitValues) {
    check_all_pairs<i8>(1, 1);
    check_all_pairs<u8>(5, 5);
    check_all_pairs<char>(13, 9);
}

// mod and rem of x by y (both exact doubles, exponents from -60 on, magnitudes below 2^20) as exact
// rationals: a quotient within a relative 2^-52 of a nonzero integer counts as that integer
// (remainder 0); otherwise x - floor(x/y)*y or x - trunc(x/y)*y, rounded half away from zero
// and saturated to [lo, hi]. Zero, infinite and NaN operands follow the table of special values.
long exact_remainder(bool mod, double x, double y, long lo, long hi) {
    using i128 = __int128;
    // Compares at 128 bits before narrowing, so a value beyond long saturates instead of wrapping.
    auto clamp = [&](i128 v) { return static_cast<long>(v < lo ? lo : (v > hi ? hi : v)); };
    if (std::isnan(x) || std::isnan(y)) return 0;
    // mod by zero returns the dividend, so an infinity saturates to hi or lo; the other cases are
    // NaN, which an integer result stores as 0.
    if (std::isinf(x)) return mod && y == 0 ? (x > 0 ? hi : lo) : 0;
    if (y == 0) return mod ? clamp(static_cast<i128>(std::round(x))) : 0;
    if (std::isinf(y)) {
        // With an infinite divisor the quotient is zero or tiny. Truncation, or flooring with
        // matching signs, gives 0 and leaves x.
        if (!mod || x == 0 || (x < 0) == (y < 0)) return clamp(static_cast<i128>(std::round(x)));
        // Flooring a tiny negative quotient gives -1, so the result is the divisor's infinity,
        // saturated.
        return y < 0 ? lo : hi;
    }
    int ex = 0, ey = 0;
    const double fx = std::frexp(x, &ex), fy = std::frexp(y, &ey);
    // A common exponent that makes both operands whole multiples of 2^e. For 8 and 2.5 the
    // exponents are 4 and 2, so e = -51, and ax and ay are 8 and 2.5 times 2^51.
    const int e = std::min(ex, ey) - 53;
    // frexp's fraction times 2^53 is a whole number, so nothing is lost. The operand with the
    // smaller exponent is shifted by 0, the other by the exponent gap; that gap must stay small
    // enough for the 53-bit value to fit in 128 bits.
    const i128 ax = static_cast<i128>(std::ldexp(fx, 53)) << (ex - 53 - e);
    const i128 ay = static_cast<i128>(std::ldexp(fy, 53)) << (ey - 53 - e);
    auto magnitude = [](i128 v) { return v < 0 ? -v : v; };
    // Nearest integer n of ax/ay, halves away from zero.
    const i128 t = ax / ay, f = ax - t * ay;
    // Moves the truncated quotient one step outwards when the leftover is at least half a divisor:
    // -7 by 2.5 has t = -2 with 2 left over, so n = -3.
    const i128 n = 2 * magnitude(f) >= magnitude(ay) ? t + ((ax < 0) == (ay < 0) ? 1 : -1) : t;
    // The tolerance, tested without division error: the distance from n divisors must be below |x|
    // * 2^-52. It matters for -123 and 4.1: the double 4.1 is slightly small, so the exact
    // quotient lies just under -30, and flooring to -31 would give 4 instead of 0.
    if (n != 0 && magnitude(ax - n * ay) <= (magnitude(ax) - 1) >> 52) return 0;
    i128 q = t;
    // Turns truncation into floor. A leftover with a sign opposite to the divisor's means t is one
    // too high: for -7 by 2.5, q goes from -2 to -3 and the remainder from -2 to 0.5.
    if (mod && f != 0 && ((f < 0) != (ay < 0))) q -= 1;
    const i128 r = ax - q * ay;  // the remainder times 2^-e
    if (e >= 0) return clamp(r << e);
    // The low -e bits of the magnitude are the fraction. Working on the magnitude makes the
    // rounding symmetric, so 0.5 becomes 1 and -0.5 becomes -1.
    const i128 m = magnitude(r), whole = m >> -e, frac = m - (whole << -e);
    const i128 rounded = whole + (frac >= (i128(1) << (-e - 1)) ? 1 : 0);
    return clamp(r < 0 ? -rounded : rounded);
}

// Every int8 and uint8 value by every int8, char and logical partner (as the builtins see them)
// and a set of double divisors, and the same pairs with the double as the dividend.
template <class T> void check_mixed_pairs(int code) {
    using L = std::numeric_limits<T>;
    // Includes inexact decimals that hit the tolerance, divisors that leave halves, and values
    // outside the 8-bit ranges that force saturation.
    const std::vector<double> doubles = {2.5, -2.5, 2.7, 0.3, -0.3, 1.1, 4.1, -0.7, 1e-3, 1000, -1000, 0.5, 7.75,
                                         300, -129, 128};
    std::vector<double> partners = doubles;
    // Whole partners from -128 to 127 stand in for int8, char and logical operands, which reach
    // the rule as numbers.
    for (int k = -128; k < 128; ++k) partners.push_back(k);
    matrix<T> col(std::vector<long>{L::max() - L::min() + 1, 1});
    for (long k = 0; k < col.size(); ++k) col[k] = static_cast<T>(L::min() + k);
    matrix<double> row(std::vector<long>{1, static_cast<long>(partners.size())});
    for (long k = 0; k < row.size(); ++k) row[k] = partners[static_cast<std::size_t>(k)];
    // Passed without std::move because the loops below still read col and row.
    const value a = from_matrix(col), b = from_matrix(row);
    for (bool mod : {true, false}) {
        const char* op = mod ? "mod" : "rem";
        const auto forward = call(op, {a, b});
        // Broadcasting gives the same shape in either order, 256 by 272, so both results share one
        // index.
        const auto backward = call(op, {b, a});
        ASSERT_EQ(forward->type(), code);
        ASSERT_EQ(backward->type(), code);
        const auto& f = forward->payload<matrix<T>>();
        const auto& g = backward->payload<matrix<T>>();
        for (long j = 0; j < row.size(); ++j)
            for (long i = 0; i < col.size(); ++i) {
                const double x = static_cast<double>(col[i]), y = row[j];
                // The type's own limits matter for uint8: 7 by -2.5 leaves -0.5, which rounds to
                // -1 and saturates to 0.
                const long want = exact_remainder(mod, x, y, L::min(), L::max());
                if (static_cast<long>(f[i + col.size() * j]) != want)
                    ADD_FAILURE() << op << "(" << x << ", " << y << ") gives " << long(f[i + col.size() * j]) << ", not " << want;
                // The row against the column: element (i, j) is y op x.
                const long back = exact_remainder(mod, y, x, L::min(), L::max());
                if (static_cast<long>(g[i + col.size() * j]) != back)
                    ADD_FAILURE() << op << "(" << y << ", " << x << ") gives " << long(g[i + col.size() * j]) << ", not " << back;
            }
    }
    // Char and logical partners arrive as their numbers: the same results as the double rows.
    const auto by_char = call("mod", {a, from_matrix(matrix<char>(std::vector<long>{1, 3}))});
    EXPECT_EQ(by_char->type(), code);
    // A logical dividend does not change the class: the integer operand decides it from either
    // side.
    EXPECT_EQ(call("rem", {mat<bool>(1, 2, {true, false}), a})->type(), code);
}

TEST(IntegerRemainder, MixedPairsAgainstExactRationals) {
    check_mixed_pairs<i8>(1);
    check_mixed_pairs<u8>(5);
}

// 64-bit results are exact: the integer values themselves, not their nearest doubles.
TEST(IntegerRemainder, SixtyFourBitMixedPairsAreExact) {
    // The first row shows what is at stake: 2^64 - 1 by 10 is 5, but its nearest double is 2^64,
    // which would give 6. In the same way 2^53 + 1 by 2 would lose its 1. For 2^100 by 2^63 - 1,
    // 2^63 leaves 1, so the answer is 2^37 = 137438953472. With 5 and -2^127 the floored result is
    // far below the long range and saturates at the minimum.
    run_cases({
        {"mod", scalar<unsigned long>(18446744073709551615UL), d(10), 8, "5"},
        {"rem", scalar<unsigned long>(18446744073709551615UL), d(3), 8, "0"},
        {"rem", scalar<long>(9007199254740993L), d(2), 4, "1"},
        {"mod", scalar<long>(-9007199254740993L), d(2), 4, "1"},
        {"mod", d(18446744073709551616.0), scalar<unsigned long>(18446744073709551615UL), 8, "1"},
        {"mod", d(0x1p100), scalar<long>(9223372036854775807L), 4, "137438953472"},
        {"rem", d(-0x1p100), scalar<long>(3), 4, "-1"},
        {"mod", d(-0x1p100), scalar<long>(3), 4, "2"},
        {"mod", scalar<long>(5), d(-0x1p127), 4, "-9223372036854775808"},
        {"mod", scalar<unsigned long>(5), d(-1e300), 8, "0"},
        {"rem", scalar<long>(-9223372036854775807L - 1), d(1e300), 4, "-9223372036854775808"},
        {"mod", scalar<long>(9223372036854775807L), d(9223372036854775807.0), 4, "9223372036854775807"},
        {"mod", scalar<long>(7), d(2.5), 4, "2"},
        {"rem", scalar<unsigned long>(5), d(5e-324), 8, "0"},
        {"rem", scalar<long>(100), d(1e-307), 4, "0"},
        {"mod", d(2.5), scalar<long>(0), 4, "3"},
        {"rem", d(2.5), scalar<unsigned long>(0), 8, "0"},
        {"mod", d(inf), scalar<long>(0), 4, "9223372036854775807"},
        {"mod", d(-inf), scalar<long>(3), 4, "0"},
        {"mod", d(nan), scalar<long>(3), 4, "0"},
    });
}

TEST(RemainderChecks, RefusalsAndMessages) {
    const char* integer_pair = "整数数组只能与相同类型整数或双精度类型数组运算。";
    EXPECT_EQ(failure("mod", {scalar<i8>(1), scalar<i16>(2)}), integer_pair);
    // Single is refused beside an integer, although double is accepted.
    EXPECT_EQ(failure("mod", {f(1), scalar<i8>(1)}), integer_pair);
    // An integer with a complex gets the integer-pair message, not the unsupported-type one that
    // complex with double gets below.
    EXPECT_EQ(failure("rem", {scalar<i8>(1), cplx(1, 1)}), integer_pair);
    EXPECT_EQ(failure("rem", {cplx(0, 1), d(2)}), "运算 'rem' 不支持输入类型为 complex double 和 double 的变量。");
    EXPECT_EQ(failure("mod", {str("a"), d(2)}), "运算 'mod' 不支持输入类型为 string 和 double 的变量。");
    EXPECT_EQ(failure("mod", {mat<double>(1, 3, {1, 2, 3}), mat<double>(1, 2, {1, 2})}), "矩阵维数必须一致。");
    EXPECT_EQ(failure("mod", {d(1)}), "输入参数过少。");
    EXPECT_EQ(failure("rem", {d(1), d(2), d(3)}), "输入参数过多。");
    // The trailing argument is the number of outputs requested; two is too many and zero too few.
    EXPECT_EQ(failure("mod", {d(1), d(2)}, 2), "输出参数过多。");
    EXPECT_EQ(failure("mod", {d(1), d(2)}, 0), "输出参数过少。");
}

TEST(RemainderShapes, BroadcastAndEmpty) {
    const auto r = call("mod", {mat<double>(3, 1, {7, -7, 0}), mat<double>(1, 2, {3, -3})});
    EXPECT_EQ(dims_text(*r), "3x2");
    // Printed column by column: 7, -7 and 0 by 3, then the same by -3.
    EXPECT_EQ(text(*r), "1 2 0 -2 -1 0");
    const auto e = call("rem", {zeros({0, 3}), mat<double>(1, 3, {1, 2, 3})});
    // A zero extent against 1 stays 0, so the result is empty but keeps its three columns.
    EXPECT_EQ(dims_text(*e), "0x3");
    const auto c = call("mod", {mat<int>(5, 1, {-5, -2, 0, 3, 9}), mat<int>(1, 4, {-3, 0, 2, 4})});
    // The second group of five, for divisor 0, is the dividend column unchanged.
    EXPECT_EQ(text(*c), "-2 -2 0 0 0 -5 -2 0 3 9 1 0 0 1 1 3 2 0 3 1");
}


// Around the split point and on every walk: flat, column against row, scalar,
// pages, strided.
TEST(RemainderShapes, SerialAndParallelSameBits) {
    struct Form {
        std::vector<long> a, b;
    };
    // The first two forms have 9999 and 10000 elements. The column against row also makes 101 * 99
    // = 9999, and the last form repeats a 50x40 divisor over six pages.
    const Form forms[] = {{{9999, 1}, {9999, 1}},
                          {{10000, 1}, {10000, 1}},
                          {{1, 10000}, {1, 1}},
                          {{101, 1}, {1, 99}},
                          {{50, 40, 6}, {50, 40}}};
    for (const Form& form : forms)
        for (const char* op : {"mod", "rem"}) {
            const auto a = random_values<double>(form.a, 3, -50, 50), b = random_values<double>(form.b, 4, -3, 3);
            EXPECT_TRUE(same_bits<double>(*call_in(elementwise_execution::serial, op, a, b),
                                          *call_in(elementwise_execution::parallel, op, a, b)));
            const auto ia = random_values<int>(form.a, 5, -1000, 1000), ib = random_values<int>(form.b, 6, -20, 20);
            EXPECT_TRUE(same_bits<int>(*call_in(elementwise_execution::serial, op, ia, ib),
                                       *call_in(elementwise_execution::parallel, op, ia, ib)));
        }
    const auto big = random_values<double>({200, 120}, 7, -50, 50);
    // Steps of 2 and 400 over a 200-row matrix pick every second row of every second column:
    // element (i, j) lies at 2*i + 400*j.
    const matrix<double> view = big->payload<matrix<double>>().view({100, 60}, {2, 400}, 0);
    const auto strided = from_matrix(view);
    // The same values packed without gaps, so a difference from the strided result can come only
    // from the way elements are walked.
    const auto compact = from_matrix(view.contiguous().dup(false));
    const auto divisor = random_values<double>({100, 60}, 8, -3, 3);
    for (const char* op : {"mod", "rem"}) {
        const auto serial = call_in(elementwise_execution::serial, op, strided, divisor);
        EXPECT_TRUE(same_bits<double>(*serial, *call_in(elementwise_execution::parallel, op, strided, divisor)));
        EXPECT_TRUE(same_bits<double>(*serial, *call_in(elementwise_execution::serial, op, compact, divisor)));
    }
}

}  // namespace
}  // namespace arith_test
