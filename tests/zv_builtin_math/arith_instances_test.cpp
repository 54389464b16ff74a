// Minus, times and the two divisions over their type pairs: integer results, single rounding of
// double operands, the full complex product and quotient with their infinities, char and logical
// operands, refusals, implicit expansion, and the same elements on every loop form.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

#include "arith/element_rules.hpp"
#include "arith/elementwise.hpp"
#include "arith_support.hpp"
#include "execution_support.hpp"

namespace arith_test {
namespace {

using zelv::matrix;
using zelv::internal::elementwise_execution;
using zelv::internal::elementwise_execution_scope;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr float finf = std::numeric_limits<float>::infinity();

// The expected text is put together with the same num() that elem_text() uses on the result. A NaN
// part therefore matches whatever its sign, while a signed zero counts: cx(-0.0, 0) is "(-0,0)"
// and differs from "(0,0)".
std::string cx(double re, double im) { return "(" + num(re) + "," + num(im) + ")"; }
std::string cxf(float re, float im) { return "(" + numf(re) + "," + numf(im) + ")"; }

// One row of a table: the builtin's name, its two operands in argument order, the numeric type
// code the result must carry and its printed elements. The type needs its own field because text()
// prints an int 2 and a double 2 alike.
struct Case {
    const char* op;
    value a;
    value b;
    int type;
    std::string expected;
};

// Failures are EXPECTs, so one bad row does not hide the rows after it.
void run_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // All rows run through the same two checks, so the trace spells out operator, operand
        // values, operand types and expected text to tell which row failed.
        SCOPED_TRACE(std::string(c.op) + "(" + text(*c.a) + " " + c.a->brief_type_str() + ", " + text(*c.b) + " " +
                     c.b->brief_type_str() + ") -> " + c.expected);
        const auto r = call(c.op, {c.a, c.b});
        EXPECT_EQ(r->type(), c.type);
        EXPECT_EQ(text(*r), c.expected);
    }
}

using i8 = signed char;
using u8 = unsigned char;
using i16 = short;
using u16 = unsigned short;
using u32 = unsigned int;

// Every pair of values of a narrow class, as a column against a row (long runs, so the loops'
// vector bodies take part): plus, minus and times saturate at both limits, element for element.
template <class T> void check_all_pairs_saturate() {
    // The limits are held as long, so the exact sums and products below cannot overflow for the
    // 8-bit classes: the largest product of signed char is -128 * -128 = 16384.
    constexpr long lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
    // For signed char this is 127 + 128 + 1 = 256 values, which makes the expanded result 256 x
    // 256 = 65536 elements.
    const long n = hi - lo + 1;
    matrix<T> col(n, 1), row(1, n);
    for (long i = 0; i < n; ++i) col[i] = row[i] = static_cast<T>(lo + i);
    const auto a = from_matrix(col), b = from_matrix(row);
    // Reference operators in long, without saturation. The clamp in the loop adds that, so the
    // expected value does not depend on the library's own rounding or saturation code.
    const struct {
        const char* op;
        long (*exact)(long, long);
    } ops[] = {{"plus", [](long x, long y) { return x + y; }},
               {"minus", [](long x, long y) { return x - y; }},
               {"times", [](long x, long y) { return x * y; }}};
    for (const auto& o : ops) {
        SCOPED_TRACE(o.op);
        const auto r = call(o.op, {a, b});
        const auto& m = r->template payload<matrix<T>>();
        // This has to be an ASSERT: the loops below index n * n elements and would read past a
        // smaller result.
        ASSERT_EQ(m.size(), n * n);
        long wrong = 0;
        for (long j = 0; j < n; ++j)
            for (long i = 0; i < n; ++i) {
                // The column varies with i and the row with j, and storage is column-major, so
                // element i + j * n belongs to the pair (lo + i, lo + j). For signed char times,
                // element 0 is -128 * -128 = 16384, clamped to 127.
                const long want = std::clamp(o.exact(lo + i, lo + j), lo, hi);
                // The count goes up only on a mismatch, because && skips wrong++ otherwise. The
                // first five mismatches are printed and the rest are just counted, which keeps a
                // broad failure readable.
                if (m[i + j * n] != want && wrong++ < 5)
                    ADD_FAILURE() << (lo + i) << " " << o.op << " " << (lo + j) << " gave " << long(m[i + j * n]);
            }
        EXPECT_EQ(wrong, 0);
    }
}

// Just the two 8-bit classes are covered this way, since every pair of a 16-bit class would need a
// 65536 x 65536 result.
TEST(IntegerInstances, NarrowClassesSaturateOverEveryPair) {
    check_all_pairs_saturate<signed char>();
    check_all_pairs_saturate<unsigned char>();
}

// The exact result, rounded half away from zero and saturated, whatever the partner type.
TEST(IntegerInstances, ExactRoundedSaturated) {
    // The expected strings for type 4 are the limits of a 64-bit long, so this table relies on
    // long having that width.
    const long i64min = std::numeric_limits<long>::min();
    const long i64max = std::numeric_limits<long>::max();
    // Saturation comes after rounding: int8 100 - (-27.5) is 127.5, rounds to 128 and stops at
    // 127. NaN gives 0, and so does 0/0; any other zero divisor gives the limit chosen by both
    // signs, so int8 5 / -0.0 is -128. Char counts as signed, so char(200) is -56 and 0 - (-56) is
    // 56. The 64-bit rows catch a detour through double: 9007199254740993 is 2^53 + 1, which
    // double cannot hold, and subtracting 1 must still give 9007199254740992.
    run_cases({
        {"minus", scalar(u8(3)), scalar(5.0), 5, "0"},
        {"minus", scalar(i8(100)), scalar(-27.5), 1, "127"},
        {"minus", scalar(i8(-1)), scalar(i8(-128)), 1, "127"},
        {"minus", scalar(i8(7)), scalar(inf), 1, "-128"},
        {"minus", scalar(i16(7)), scalar(-inf), 2, "32767"},
        {"minus", scalar(i8(100)), scalar(27.5), 1, "73"},
        {"minus", scalar(i16(100)), chars("A"), 2, "35"},
        {"minus", scalar(i16(0)), mat<char>(1, 1, {char(200)}), 2, "56"},
        {"minus", scalar(i16(32767)), mat<char>(1, 1, {char(255)}), 2, "32767"},
        {"minus", scalar(i16(-32768)), scalar(true), 2, "-32768"},
        {"minus", scalar(std::numeric_limits<int>::min()), scalar(true), 3, "-2147483648"},
        {"minus", scalar(std::numeric_limits<int>::min()), scalar(nan), 3, "0"},
        {"minus", scalar(5), scalar(0.5), 3, "5"},
        {"minus", scalar(10L), scalar(2.7), 4, "7"},
        {"minus", scalar(9007199254740993L), scalar(1.0), 4, "9007199254740992"},
        {"minus", scalar(i64min), scalar(i64min), 4, "0"},
        {"minus", scalar(-1L), scalar(i64min), 4, "9223372036854775807"},
        {"minus", scalar(i64max), mat<char>(1, 1, {char(0xFF)}), 4, "9223372036854775807"},
        {"minus", scalar(u32(1)), scalar(u32(2)), 7, "0"},
        {"minus", scalar(3.0), scalar(u16(5)), 6, "0"},
        {"times", scalar(i16(3)), scalar(0.5), 2, "2"},
        {"times", scalar(0.5), scalar(i8(-3)), 1, "-2"},
        {"times", scalar(i8(-128)), scalar(i8(-1)), 1, "127"},
        {"times", scalar(u32(4294967295u)), scalar(0.5), 7, "2147483648"},
        {"times", scalar(i64max), scalar(2.0), 4, "9223372036854775807"},
        {"times", scalar(3037000500L), scalar(3037000500L), 4, "9223372036854775807"},
        {"times", scalar(u8(200)), mat<char>(1, 1, {char(0xFF)}), 5, "0"},
        {"times", scalar(false), scalar(i16(-7)), 2, "0"},
        {"times", scalar(i8(5)), scalar(nan), 1, "0"},
        {"rdivide", scalar(-7), scalar(2.0), 3, "-4"},
        {"rdivide", scalar(i8(-128)), scalar(i8(-1)), 1, "127"},
        {"rdivide", scalar(i16(-3)), scalar(0.0), 2, "-32768"},
        {"rdivide", scalar(u16(3)), scalar(0.0), 6, "65535"},
        {"rdivide", scalar(-5L), scalar(0L), 4, "-9223372036854775808"},
        {"rdivide", scalar(0), scalar(0.0), 3, "0"},
        {"rdivide", scalar(u8(0)), scalar(u8(0)), 5, "0"},
        {"rdivide", scalar(1.0), scalar(i8(0)), 1, "127"},
        {"rdivide", scalar(-1.0), scalar(u8(0)), 5, "0"},
        {"rdivide", scalar(nan), scalar(i8(3)), 1, "0"},
        {"rdivide", scalar(nan), scalar(i8(0)), 1, "0"},
        {"rdivide", scalar(inf), scalar(i8(0)), 1, "127"},
        {"rdivide", scalar(-inf), scalar(i8(0)), 1, "-128"},
        {"rdivide", scalar(inf), scalar(i8(-3)), 1, "-128"},
        {"rdivide", scalar(-0.0), scalar(i8(0)), 1, "0"},
        {"rdivide", scalar(i8(5)), scalar(-0.0), 1, "-128"},
        {"rdivide", scalar(i8(-5)), scalar(-0.0), 1, "127"},
        {"rdivide", scalar(u8(5)), scalar(-0.0), 5, "0"},
        {"rdivide", scalar(i8(0)), scalar(nan), 1, "0"},
        {"rdivide", scalar(i8(5)), scalar(-2.0), 1, "-3"},
        {"rdivide", scalar(u8(5)), scalar(-2.0), 5, "0"},
        {"rdivide", scalar(true), scalar(u32(0)), 7, "4294967295"},
        {"rdivide", scalar(true), scalar(u32(3)), 7, "0"},
        {"rdivide", mat<char>(1, 1, {char(0x80)}), scalar(i8(0)), 1, "-128"},
        {"rdivide", scalar(i64max), scalar(-1L), 4, "-9223372036854775807"},
        {"rdivide", scalar(i64min), scalar(-1L), 4, "9223372036854775807"},
        {"rdivide", scalar(9007199254740993L), scalar(2.0), 4, "4503599627370497"},
        {"ldivide", scalar(2.0), scalar(-7), 3, "-4"},
        {"ldivide", scalar(i8(-1)), scalar(i8(-128)), 1, "127"},
        {"ldivide", scalar(0.0), scalar(u8(5)), 5, "255"},
        {"ldivide", scalar(i8(0)), scalar(i8(0)), 1, "0"},
        {"ldivide", scalar(u16(4)), scalar(true), 6, "0"},
        {"ldivide", chars("A"), scalar(i16(130)), 2, "2"},
    });
}

// Real floating results: a double operand meeting single is rounded to single first.
TEST(FloatingInstances, RealPairs) {
    // The order of rounding shows in 16777217 / 5.0f: the double operand first becomes the single
    // 16777216, whose quotient 3355443.2 is nearest to the single 3355443.25. Dividing in double
    // first would end at 3355443.5. In the same way 1e39 turns into inf and 1e-300 into 0 before
    // the operation. Logical false acts as +0.0, so -5 * false is -0 and inf * false is NaN.
    run_cases({
        {"minus", chars("a"), chars("b"), 9, "-1"},
        {"minus", scalar(true), scalar(false), 9, "1"},
        {"minus", scalar(false), chars("A"), 9, "-65"},
        {"times", chars("a"), scalar(true), 9, "97"},
        {"times", scalar(2.0), mat<char>(1, 1, {char(0xC3)}), 9, "-122"},
        {"times", scalar(-5.0), scalar(false), 9, "-0"},
        {"times", scalar(inf), scalar(false), 9, "nan"},
        {"times", scalar(1e39), scalar(1e-10f), 10, "inf"},
        {"times", scalar(1e-50), scalar(1e30f), 10, "0"},
        {"times", chars("A"), scalar(0.5f), 10, "32.5"},
        {"rdivide", chars("a"), chars("b"), 9, num(97.0 / 98.0)},
        {"rdivide", chars("a"), chars("a") , 9, "1"},
        {"rdivide", mat<char>(1, 1, {char(0)}), mat<char>(1, 1, {char(0)}), 9, "nan"},
        {"rdivide", mat<char>(1, 1, {char(0xFB)}), mat<char>(1, 1, {char(0)}), 9, "-inf"},
        {"rdivide", scalar(true), scalar(false), 9, "inf"},
        {"rdivide", scalar(false), scalar(false), 9, "nan"},
        {"rdivide", scalar(false), scalar(-2.0), 9, "-0"},
        {"rdivide", scalar(16777217.0), scalar(5.0f), 10, "3355443.25"},
        {"rdivide", scalar(4e38), scalar(4.0f), 10, "inf"},
        {"rdivide", scalar(1e-46), scalar(1e-10f), 10, "0"},
        {"rdivide", scalar(1.0f), scalar(1e-300), 10, "inf"},
        {"rdivide", scalar(1.0f), scalar(3.0), 10, numf(1.0f / 3.0f)},
        {"rdivide", mat<char>(1, 1, {char(200)}), scalar(2.0f), 10, "-28"},
        {"ldivide", scalar(4.0f), scalar(true), 10, "0.25"},
        {"ldivide", scalar(-0.0), scalar(true), 9, "-inf"},
        {"ldivide", scalar(1.0), mat<char>(1, 1, {char(233)}), 9, "-23"},
    });
}

// A real operand meets a complex one as x + 0i in the full complex product, with recovery of
// infinities when both parts come out NaN.
TEST(ComplexInstances, Products) {
    // 2 * (inf + 0i) has the parts 2*inf - 0*0 = inf and 2*0 + 0*inf = NaN, and it stays so
    // because recovery needs both parts to be NaN. In (NaN + 1e300i) * (1e300 + 1e300i) both are
    // NaN but the partial products overflow, so recovery yields (-inf, inf). Scaling the two parts
    // by a real would be wrong even for finite values: (-0 - 1i) * 1 has real part -0 - (-0) = 0.
    // In the single rows, 1 + 2^-24 rounds to 1 before it is multiplied by 3.
    run_cases({
        {"times", scalar(2.0), cplx(inf, 0), 11, cx(inf, nan)},
        {"times", cplx(inf, 0), scalar(2.0), 11, cx(inf, nan)},
        {"times", cplx(0, 1), scalar(inf), 11, cx(nan, inf)},
        {"times", cplx(inf, inf), scalar(2.0), 11, cx(inf, inf)},
        {"times", scalar(2.0), cplx(1, inf), 11, cx(nan, inf)},
        {"times", cplx(nan, 1), scalar(2.0), 11, cx(nan, nan)},
        {"times", cplx(1, 0), cplx(inf, inf), 11, cx(inf, inf)},
        {"times", cplx(nan, 1e300), cplx(1e300, 1e300), 11, cx(-inf, inf)},
        {"times", cplx(inf, 1), scalar(false), 11, cx(nan, nan)},
        {"times", cplx(2, 3), scalar(true), 11, cx(2, 3)},
        {"times", cplx(1e200, 1e200), cplx(1e200, 1e200), 11, cx(nan, inf)},
        {"times", cplx(-0.0, -1), scalar(1.0), 11, cx(0, -1)},
        {"times", cplx(1, -0.0), cplx(2, 0), 11, cx(2, 0)},
        {"times", scalar(-1.0), cplx(0, 0), 11, cx(-0.0, 0)},
        {"times", scalar(1e200), cplx(1e200, 0), 11, cx(inf, 0)},
        {"times", cplx(1, 1), mat<char>(1, 1, {char(0xC8)}), 11, cx(-56, -56)},
        {"times", cplx(1e39, 0), scalar(1.0f), 12, cxf(finf, nan)},
        {"times", cplx(1 + std::ldexp(1.0, -24), 0), scalar(3.0f), 12, cxf(3, 0)},
        {"times", cplxf(1e30f, 1e30f), cplxf(1e30f, 1e30f), 12, cxf(nan, finf)},
        {"times", cplxf(nan, 1e30f), cplxf(1e30f, 1e30f), 12, cxf(-finf, finf)},
        {"times", scalar(1e39), cplxf(0, 0), 12, cxf(nan, nan)},
        {"minus", cplx(3, -0.0), chars("A"), 11, cx(-62, -0.0)},
        {"minus", scalar(true), cplx(1, 2), 11, cx(0, -2)},
        {"minus", cplxf(1, 1), cplx(1 + std::ldexp(1.0, -30), 1), 12, cxf(0, 0)},
    });
}

// Quotients with a complex side are one full complex division; a zero divisor gives the
// infinities of the recovery rules.
TEST(ComplexInstances, Quotients) {
    // The first row is (1+2i)/(3+4i) = (3+8)/25 + (6-4)/25 i = 0.44 + 0.08i, and ldivide reaches
    // the same value with its operands swapped. A zero divisor multiplies each part of the
    // dividend by an infinity with the divisor's sign, so (-2+3i) / -0.0 is (inf, -inf) and a zero
    // part becomes NaN. The 1e300 row needs a scaled divisor, as 1e300 squared overflows. The
    // divisor 1e-50 is zero once rounded to single, which gives (inf, NaN), but in double the
    // quotient is 1e50.
    run_cases({
        {"rdivide", cplx(1, 2), cplx(3, 4), 11, cx(0.44, 0.08)},
        {"ldivide", cplx(3, 4), cplx(1, 2), 11, cx(0.44, 0.08)},
        {"rdivide", scalar(1.0), cplx(0, 0), 11, cx(inf, nan)},
        {"rdivide", cplx(1, 0), scalar(0.0), 11, cx(inf, nan)},
        {"rdivide", cplx(0, 0), scalar(0.0), 11, cx(nan, nan)},
        {"rdivide", cplx(-2, 3), scalar(-0.0), 11, cx(inf, -inf)},
        {"rdivide", cplx(1, 1), scalar(false), 11, cx(inf, inf)},
        {"rdivide", cplx(1, 1), mat<char>(1, 1, {char(0)}), 11, cx(inf, inf)},
        {"rdivide", cplx(1, inf), scalar(2.0), 11, cx(nan, inf)},
        {"rdivide", cplx(inf, inf), scalar(2.0), 11, cx(inf, inf)},
        {"rdivide", cplx(inf, 0), scalar(2.0), 11, cx(inf, nan)},
        {"rdivide", cplx(1, nan), scalar(2.0), 11, cx(nan, nan)},
        {"rdivide", cplx(1, 1), scalar(inf), 11, cx(0, 0)},
        {"rdivide", cplx(1, 1), cplx(inf, inf), 11, cx(0, 0)},
        {"rdivide", cplx(1, 0), cplx(inf, inf), 11, cx(0, -0.0)},
        {"rdivide", cplx(-0.0, 1), scalar(1.0), 11, cx(0, 1)},
        {"rdivide", cplx(4, 2), scalar(2.0), 11, cx(2, 1)},
        {"rdivide", cplx(2, 0), scalar(1.0), 11, cx(2, 0)},
        {"rdivide", scalar(1e300), cplx(1e300, 1e300), 11, cx(0.5, -0.5)},
        {"rdivide", mat<char>(1, 1, {char(0xFD)}), cplx(0, 0), 11, cx(-inf, nan)},
        {"rdivide", chars("A"), cplx(0, 2), 11, cx(0, -32.5)},
        {"rdivide", scalar(true), cplx(0, 2), 11, cx(0, -0.5)},
        {"rdivide", cplx(1e39, 0), scalar(1e10f), 12, cxf(finf, nan)},
        {"rdivide", cplxf(1, 0), scalar(1e-50), 12, cxf(finf, nan)},
        {"rdivide", cplx(6, -4), scalar(2.0f), 12, cxf(3, -2)},
        {"rdivide", cplx(16777217, 1), scalar(1.0f), 12, cxf(16777216, 1)},
        {"rdivide", cplx(inf, 1), scalar(2.0f), 12, cxf(finf, nan)},
        {"ldivide", scalar(1.0f), cplx(1e39, 1), 12, cxf(finf, nan)},
        {"ldivide", cplx(1e-50, 0), scalar(1.0f), 12, cxf(finf, nan)},
        {"ldivide", cplx(1e-50, 0), scalar(1.0), 11, cx(1e50, 0)},
        {"ldivide", cplxf(1, 2), cplx(3, 4), 12, cxf(2.2f, -0.4f)},
        {"ldivide", cplxf(1, 0), scalar(16777217.0), 12, cxf(16777216, 0)},
        {"ldivide", cplxf(2, 0), mat<char>(1, 1, {char(255)}), 12, cxf(-0.5f, 0)},
    });
}

TEST(ResultClass, DivisionAndProductPairs) {
    run_cases({
        {"times", scalar(1.0f), cplx(1, 1), 12, cxf(1, 1)},
        {"times", cplx(1, 1), scalar(2.0f), 12, cxf(2, 2)},
        {"times", scalar(true), scalar(u16(3)), 6, "3"},
        {"rdivide", scalar(1.0f), cplx(1, 0), 12, cxf(1, 0)},
        {"rdivide", cplxf(2, 0), scalar(2.0), 12, cxf(1, 0)},
        {"rdivide", chars("d"), scalar(u16(2)), 6, "50"},
        {"rdivide", scalar(6.0), scalar(3), 3, "2"},
        {"ldivide", scalar(true), chars("d"), 9, "100"},
        {"ldivide", chars("d"), scalar(u16(300)), 6, "3"},
    });
}

TEST(Refusals, IntegerPartnersAndMessagesNameTheOperator) {
    // The one rule text is expected for each kind of refused partner: another integer class,
    // single, and either complex class. Complex double is refused although real double is
    // accepted.
    const std::string integer_rule = "整数数组只能与相同类型整数或双精度类型数组运算。";
    for (const char* op : {"minus", "times", "rdivide", "ldivide"}) {
        SCOPED_TRACE(op);
        EXPECT_EQ(failure(op, {scalar(i8(1)), scalar(i16(1))}), integer_rule);
        EXPECT_EQ(failure(op, {scalar(u8(1)), scalar(i8(1))}), integer_rule);
        EXPECT_EQ(failure(op, {scalar(1.0f), scalar(1)}), integer_rule);
        EXPECT_EQ(failure(op, {scalar(1L), cplx(1, 0)}), integer_rule);
        EXPECT_EQ(failure(op, {cplxf(1, 0), scalar(u32(1))}), integer_rule);
        // Both dimensions differ and none of them is 1, so implicit expansion cannot help and the
        // size error is due instead.
        EXPECT_EQ(failure(op, {mat<double>(2, 3, {1, 2, 3, 4, 5, 6}), mat<double>(3, 2, {1, 2, 3, 4, 5, 6})}),
                  "矩阵维数必须一致。");
    }
    // These messages show the operator's symbol rather than the builtin's name, and list the
    // operand types in argument order. That holds for ldivide too, although its second operand is
    // the dividend.
    EXPECT_EQ(failure("minus", {scalar(2.0), str("b")}), "运算 '-' 不支持输入类型为 double 和 string 的变量。");
    EXPECT_EQ(failure("times", {scalar(2.0), str("b")}), "运算 '.*' 不支持输入类型为 double 和 string 的变量。");
    EXPECT_EQ(failure("rdivide", {str("b"), scalar(true)}), "运算 './' 不支持输入类型为 string 和 logical 的变量。");
    EXPECT_EQ(failure("ldivide", {scalar(2.0), str("b")}), "运算 '.\\' 不支持输入类型为 double 和 string 的变量。");
    // A refused pair leaves the output slot as it was.
    std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>(*scalar(5.0))};
    std::vector<value> in{scalar(i8(1)), scalar(i16(1))};
    // The builtin is looked up and called directly so that the test can pass an output slot that
    // already holds a value and look at it after the throw.
    EXPECT_THROW(zelv::lookup_builtin_function("rdivide")(in, out), std::invalid_argument);
    EXPECT_EQ(out[0]->type(), 9);
    EXPECT_EQ(text(*out[0]), "5");
}

TEST(ImplicitExpansion, DivisionAndProductTables) {
    const auto col = mat<double>(3, 1, {1, 2, 4});
    const auto row = mat<double>(1, 2, {8, 16});
    auto r = call("times", {col, row});
    EXPECT_EQ(dims_text(*r), "3x2");
    // Elements print column by column: 8 times 1, 2, 4 and then 16 times 1, 2, 4.
    EXPECT_EQ(text(*r), "8 16 32 16 32 64");
    r = call("rdivide", {row, col});
    EXPECT_EQ(text(*r), "8 4 2 16 8 4");
    r = call("ldivide", {col, row});
    EXPECT_EQ(text(*r), "8 4 2 16 8 4");
    r = call("rdivide", {mat<int>(1, 3, {-7, 7, 0}), mat<double>(2, 1, {2, 0})});
    EXPECT_EQ(r->type(), 3);
    // Each int32 is divided by 2 and then by 0: -7 gives -3.5, rounded to -4, and then the lower
    // limit; 7 gives 4 and the upper limit; 0 gives 0 both times, as 0/0 is 0 in an integer class.
    EXPECT_EQ(text(*r), "-4 -2147483648 4 2147483647 0 0");
    r = call("minus", {mat<u8>(2, 1, {3, 10}), mat<double>(1, 1, {5})});
    EXPECT_EQ(text(*r), "0 5");
    // The row lacks a third dimension and is repeated over both pages as well as down the rows.
    // Multiplying +0 by -1 gives -0, so the signs show which elements met the second column.
    r = call("times", {mat<double>(1, 2, {1, -1}), zeros({2, 2, 2})});
    EXPECT_EQ(dims_text(*r), "2x2x2");
    EXPECT_EQ(text(*r), "0 0 -0 -0 0 0 -0 -0");
    // A dimension of 0 against one of 1 expands to 0, so the result is empty but keeps its three
    // columns and its type.
    r = call("rdivide", {zeros({0, 3}), mat<bool>(1, 3, {true, false, true})});
    EXPECT_EQ(r->type(), 9);
    EXPECT_EQ(dims_text(*r), "0x3");
    r = call("times", {from_matrix(matrix<i8>(std::vector<long>{0, 3})), mat<double>(1, 3, {1, 2, 3})});
    EXPECT_EQ(r->type(), 1);
    EXPECT_EQ(dims_text(*r), "0x3");
}

// The double path of narrow integer products and quotients against the exact 128-bit path, on
// operands whose exact result lies on, just above or just below a half.
TEST(ExactRounding, NarrowProductsAndQuotientsMatchTheExactPath) {
    namespace exact = zelv::internal::exact;
    using ops = zelv::internal::int_arith<int>;
    // The seed is fixed, so a failing pair comes up again on the next run with the same standard
    // library.
    std::mt19937_64 gen(5);
    std::uniform_int_distribution<int> ints(-(1 << 30), 1 << 30);
    // A whole number of at most 2^20 in size plus 0.5 is exact in double and never zero, so h is a
    // true half and a usable divisor.
    std::uniform_int_distribution<int> halves(-(1 << 20), 1 << 20);
    for (int k = 0; k < 200000; ++k) {
        const int n = ints(gen);
        if (n == 0) continue;
        const double h = halves(gen) + 0.5;
        // On odd k the product n * d lands near h, and on even k the quotient n / d does. With n =
        // 5 and h = 2.5, an even k gives d = 2 and 5 / 2 = 2.5, exactly a tie.
        double d = (k % 2 ? h / n : n / h);
        // Zero, one or two steps to a neighbouring double, each in a random direction, push the
        // result slightly off the half. Two opposite steps can cancel out. Since k % 3 runs
        // independently of k % 2, products and quotients both get all three step counts.
        for (int step = k % 3; step > 0; --step) d = std::nextafter(d, (gen() & 1) ? 1e300 : -1e300);
        if (k % 2) {
            ASSERT_EQ(ops::mul(n, d), exact::saturate<int>(exact::mul(exact::i128(n), d))) << n << " * " << d;
            ASSERT_EQ(ops::mul(d, n), ops::mul(n, d));
        } else {
            ASSERT_EQ(ops::div(n, d), exact::saturate<int>(exact::div(exact::i128(n), d))) << n << " / " << d;
            // The double is now the dividend and the int the divisor, which is the other operand
            // order of div. Both sides receive the same already rounded d * n, so that rounding
            // does not affect the comparison.
            ASSERT_EQ(ops::div(d * n, n), exact::saturate<int>(exact::div(d * n, exact::i128(n)))) << d * n << " / " << n;
        }
    }
    // 3 * (0.5 - 2^-54) is 1.5 - 3 * 2^-54, whose double is 1.5: the exact path decides.
    EXPECT_EQ(ops::mul(3, std::nextafter(0.5, 0.0)), 1);
    EXPECT_EQ(ops::mul(3, 0.5), 2);
    // The divisor is 2 + 2^-51, so the true quotient lies just under 1.5 and must round to 1. The
    // negative case mirrors it with -1, while the exact tie -3 / 2 goes away from zero to -2.
    EXPECT_EQ(ops::div(3, std::nextafter(2.0, 3.0)), 1);
    EXPECT_EQ(ops::div(-3, std::nextafter(2.0, 3.0)), -1);
    EXPECT_EQ(ops::div(-3, 2.0), -2);
}

// The content depends only on the arguments, so a failing shape can be rebuilt. Specials are
// dropped for integral types, char and bool included, which have no NaN or infinity.
template <class T> value filled(std::vector<long> dims, unsigned seed, double lo, double hi, bool specials) {
    matrix<T> m(dims);
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> dist(lo, hi);
    const double special[] = {0.0, -0.0, inf, -inf, nan, 1e300, -1e-300};
    for (long i = 0; i < m.size(); ++i) {
        // Two numbers are drawn even when T is real. The real parts then follow the same sequence
        // for every T, whether or not the imaginary part is used.
        double re = dist(gen), im = dist(gen);
        if (specials && !std::is_integral_v<T>) {
            // Elements 3, 10, 17 and so on take the seven specials in turn: 0, -0, inf, -inf, NaN,
            // 1e300, -1e-300. Imaginary parts use period 11, so the two patterns drift apart and
            // meet in changing combinations; element 38 is the first with both, 1e300 and -inf.
            if (i % 7 == 3) re = special[(i / 7) % 7];
            if (i % 11 == 5) im = special[(i / 11) % 7];
        }
        // The branches must be if constexpr, because T(re, im) would not compile for a real T.
        if constexpr (std::is_same_v<T, std::complex<double>>) m[i] = T(re, im);
        else if constexpr (std::is_same_v<T, std::complex<float>>) m[i] = T(float(re), float(im));
        else if constexpr (std::is_floating_point_v<T>) m[i] = static_cast<T>(re);
        else {
            // Values beyond the type saturate, as the integer classes do; a plain cast is undefined.
            const double t = std::trunc(re);
            using lim = std::numeric_limits<T>;
            // The comparison needs >=, not >: the largest long converts to 2^63 as a double, which
            // is already one too big to cast back. For bool, a truncated draw of 1 or more becomes
            // true and anything lower false.
            m[i] = t >= static_cast<double>(lim::max())   ? lim::max()
                   : t <= static_cast<double>(lim::min()) ? lim::min()
                                                          : static_cast<T>(t);
        }
    }
    return from_matrix(std::move(m));
}

// The type code comes from T through from_matrix(), as it does in filled(), so the scalar call
// sees the same pair of classes as the large one.
template <class T> value single_element(T x) {
    matrix<T> m(1, 1);
    m[0] = x;
    return from_matrix(std::move(m));
}

// Element k of the result equals the operator on the two scalar elements it reads.
template <class O, class L, class R>
void expect_elementwise(const char* op, const za_obj& result, const value& a, const value& b) {
    // The payloads are read as matrix<L>, matrix<R> and matrix<O>, so the template arguments must
    // be the actual element types. Only rows and columns are walked, which suits two-dimensional
    // operands.
    const auto& ma = a->payload<matrix<L>>();
    const auto& mb = b->payload<matrix<R>>();
    const auto& mr = result.payload<matrix<O>>();
    for (long j = 0; j < mr.cols(); ++j)
        for (long i = 0; i < mr.rows(); ++i) {
            // A dimension of size 1 is read at index 0 for every i or j, which spells out implicit
            // expansion: with a 101x1 column and a 1x99 row, result (5, 7) reads a(5, 0) and b(0,
            // 7).
            const L x = ma(ma.rows() == 1 ? 0 : i, ma.cols() == 1 ? 0 : j);
            const R y = mb(mb.rows() == 1 ? 0 : i, mb.cols() == 1 ? 0 : j);
            const auto one = call(op, {single_element(x), single_element(y)});
            const O z = one->template payload<matrix<O>>()(0);
            // Comparing bytes rather than values lets equal NaNs pass and tells -0 from 0. It is
            // stricter than text(), since the sign and payload of a NaN count too.
            ASSERT_EQ(std::memcmp(&z, &mr(i, j), sizeof(O)), 0) << op << " at (" << i << "," << j << ")";
        }
}

// The dimensions are given as rows, then columns, and go straight to filled(). Each pair must be
// equal or contain a 1 in every dimension.
struct Shape {
    const char* what;
    std::vector<long> a;
    std::vector<long> b;
};

// Taken from the library rather than written out, so the shapes at and just above the threshold
// follow it when it changes.
constexpr long compute_threshold = zelv::internal::compute_bound_parallel_threshold;

// The compute-bound threshold and one element more sit on either side of the threshold of integer
// and complex results; the other shapes reach the strided block and the tiles.
const Shape shapes[] = {
    {"at the threshold", {compute_threshold, 1}, {compute_threshold, 1}},
    {"above the threshold", {1, compute_threshold + 1}, {1, 1}},
    {"9999", {9999, 1}, {9999, 1}},     {"10000", {100, 100}, {100, 100}}, {"column and row", {101, 1}, {1, 99}},
    {"scalar", {1, 1}, {100, 101}},     {"rows expand", {1, 101}, {99, 101}},
};

template <class O, class L, class R>
void check_paths(const char* op, double lo, double hi, bool specials) {
    // The operands get different seeds, so a loop that reads one operand in place of the other
    // does not pass by chance.
    for (const Shape& s : shapes) {
        SCOPED_TRACE(std::string(op) + " " + s.what);
        const auto a = filled<L>(s.a, 11, lo, hi, specials);
        const auto b = filled<R>(s.b, 12, lo, hi, specials);
        const auto serial = call_in(elementwise_execution::serial, op, a, b);
        const auto parallel = call_in(elementwise_execution::parallel, op, a, b);
        const auto automatic = call_in(elementwise_execution::automatic, op, a, b);
        // Stops before the payloads are read as matrix<O>, which needs the result to have exactly
        // that element type.
        ASSERT_EQ(serial->type(), zelv::matrix_elem_traits<O>::code);
        EXPECT_TRUE(same_bits<O>(*serial, *parallel));
        EXPECT_TRUE(same_bits<O>(*serial, *automatic));
        // The scalar check runs on the automatic result alone, as the two comparisons above tie
        // the serial and parallel results to it bit for bit. It calls the builtin once per
        // element, so it takes the bulk of the calls.
        expect_elementwise<O, L, R>(op, *automatic, a, b);
    }
}

TEST(SerialParallel, SameElementsOnEveryPathAtTheThreshold) {
    using cd = std::complex<double>;
    using cf = std::complex<float>;
    // Template arguments are the result, left and right element types. The ranges pick the edge
    // cases: 3e9 exceeds int and fills the operand with limits, products of values near 1e18 pass
    // 2^63 and saturate, and uint8 minus double often falls below 0. Short, int and bool divisors
    // or dividends include zeros or limits without any specials.
    check_paths<cd, cd, cd>("times", -3, 3, true);
    check_paths<cd, cd, cd>("rdivide", -3, 3, true);
    check_paths<cd, double, cd>("ldivide", -3, 3, true);
    check_paths<cf, cf, double>("rdivide", -3, 3, true);
    check_paths<float, float, double>("rdivide", -3, 3, true);
    check_paths<int, int, double>("rdivide", -3e9, 3e9, true);
    check_paths<long, long, double>("times", -1e18, 1e18, false);
    check_paths<u8, u8, double>("minus", 0, 255, true);
    check_paths<short, short, short>("ldivide", -300, 300, false);
    check_paths<double, char, bool>("rdivide", -100, 100, false);
}

}  // namespace
}  // namespace arith_test
