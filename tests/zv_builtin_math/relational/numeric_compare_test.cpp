// Comparisons of dense operands through the registered builtins: exact mixed-class values, NaN,
// signed zeros, complex parts, char bytes, result shapes and the refusals of the operand check.
#include <cmath>
#include <complex>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zelvara/zv_core/cell_array.hpp>

#include "arith_support.hpp"

namespace {

using namespace arith_test;

// One comparison with its expected text, one digit per element.
struct Case {
    const char* op;
    value a;
    value b;
    const char* expected;
};

// Both widths are needed because NaN has to behave alike in double and single operands.
const double nan_d = std::numeric_limits<double>::quiet_NaN();
const float nan_f = std::numeric_limits<float>::quiet_NaN();
// From 2^53 on, neighbouring doubles are 2 apart, so two53 + 1 has no double of its own and
// converts to two53. That makes it the smallest positive integer to expose a comparison done in
// double.
const long two53 = 9007199254740992L;
const unsigned long u64max = std::numeric_limits<unsigned long>::max();

// Goes through char, so the byte is stored as text, not as an unsigned number.
value byte(unsigned char c) { return scalar(static_cast<char>(c)); }

void run_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // The trace carries the operator and the expected text, since a failure inside the loop
        // would otherwise not tell which row it came from.
        SCOPED_TRACE(std::string(c.op) + " -> " + c.expected);
        const auto r = call(c.op, {c.a, c.b});
        // Type and values are checked here but not the dimensions, which have their own test
        // further down.
        EXPECT_EQ(r->type(), zelv::ZA_LOGICAL);
        EXPECT_EQ(text(*r), c.expected);
    }
}

// Neither side may simply be converted to the type of the other. Turning the integer into a double
// rounds it, and turning the double into an integer drops its fraction or overflows, so each row
// is chosen to go wrong under one of the two.
TEST(RelationalNumeric, WideIntegersAgainstFloatingCompareByExactValue) {
    // The largest long, 9223372036854775807, rounds up to 2^63 as a double and would look equal to
    // it, though it is smaller. In the same way 9007199254740995 would round to the even neighbour
    // ending in 996. In the other direction -5.5 cut to an integer gives -5, which would hide that
    // -5 is greater.
    run_cases({
        {"gt", scalar(two53 + 1), scalar(9007199254740992.0), "1"},
        {"le", scalar(two53 + 1), scalar(9007199254740992.0), "0"},
        {"eq", scalar(two53 + 1), scalar(9007199254740992.0), "0"},
        {"ne", scalar(9007199254740992.0), scalar(two53 + 1), "1"},
        {"lt", scalar(9007199254740992.0), scalar(two53 + 1), "1"},
        {"gt", scalar(two53 + 1), scalar(two53), "1"},
        {"gt", scalar(two53 + 1), scalar(9007199254740992.0f), "1"},
        {"lt", cplx(9007199254740992.0, 0), scalar(two53 + 1), "1"},
        {"eq", scalar(two53), scalar(9007199254740992.0), "1"},
        {"lt", scalar(std::numeric_limits<long>::max()), scalar(9223372036854775808.0), "1"},
        {"eq", scalar(std::numeric_limits<long>::min()), scalar(-9223372036854775808.0), "1"},
        {"gt", scalar(std::numeric_limits<long>::min()), scalar(-INFINITY), "1"},
        {"lt", scalar(std::numeric_limits<long>::max()), scalar(INFINITY), "1"},
        {"lt", scalar(-5L), scalar(-4.5), "1"},
        {"gt", scalar(-5L), scalar(-5.5), "1"},
        {"lt", scalar(u64max), scalar(18446744073709551616.0), "1"},
        {"eq", scalar(u64max), scalar(18446744073709551616.0), "0"},
        {"gt", scalar(u64max), scalar(-1.0), "1"},
        {"lt", scalar(9007199254740995UL), scalar(9007199254740996.0), "1"},
        {"ge", scalar(0UL), scalar(-0.0), "1"},
        {"lt", scalar(-1.0), scalar(9223372036854775808UL), "1"},
        {"eq", scalar(3L), cplx(3, 0), "1"},
        {"eq", scalar(3L), cplx(3, 1e-300), "0"},
    });
}

// The usual C++ conversions turn a negative operand unsigned when the other side is an unsigned
// type of at least int width, so -1L would equal the largest unsigned long and -1 would equal
// 4294967295U. The expected results follow the mathematical values instead.
TEST(RelationalNumeric, IntegerPairsNeverWrap) {
    // The last two rows concern single precision: 16777217 would round to 16777216 as a float and
    // 4294967295 to 4294967296, so both pairs would wrongly look equal if compared in float.
    run_cases({
        {"gt", scalar(u64max), scalar(static_cast<signed char>(-1)), "1"},
        {"eq", scalar(u64max), scalar(static_cast<signed char>(-1)), "0"},
        {"ne", scalar(-1L), scalar(u64max), "1"},
        {"lt", scalar(-1L), scalar(u64max), "1"},
        {"lt", scalar(std::numeric_limits<long>::max()), scalar(9223372036854775808UL), "1"},
        {"lt", scalar(-1), scalar(4294967295U), "1"},
        {"gt", scalar(4294967295U), scalar(-1), "1"},
        {"ne", scalar(static_cast<signed char>(-1)), scalar(static_cast<unsigned char>(255)), "1"},
        {"gt", scalar(static_cast<unsigned short>(65535)), scalar(static_cast<short>(-1)), "1"},
        {"eq", scalar(static_cast<short>(-1)), scalar(-1L), "1"},
        {"gt", scalar(static_cast<short>(256)), scalar(static_cast<unsigned char>(255)), "1"},
        {"lt", scalar(static_cast<short>(-32768)), scalar(static_cast<signed char>(-128)), "1"},
        {"ge", scalar(false), scalar(true), "0"},
        {"lt", scalar(true), scalar(-1L), "0"},
        {"gt", scalar(int(16777217)), scalar(16777216.0f), "1"},
        {"eq", scalar(4294967295U), cplxf(4294967296.0f, 0), "0"},
    });
}

// With a NaN on either side ne is the one operator that gives 1. Hence le cannot be computed as
// the negation of gt: for 5 and NaN both must be 0. Zeros of either sign are equal, also across
// integer, single and complex operands.
TEST(RelationalNumeric, NanAndSignedZeros) {
    run_cases({
        {"lt", scalar(nan_d), scalar(1.0), "0"},
        {"le", scalar(nan_d), scalar(nan_d), "0"},
        {"gt", scalar(1.0), scalar(nan_d), "0"},
        {"ge", scalar(nan_f), scalar(1.0f), "0"},
        {"eq", scalar(nan_d), scalar(nan_d), "0"},
        {"ne", scalar(nan_d), scalar(nan_d), "1"},
        {"ne", scalar(5L), scalar(nan_d), "1"},
        {"le", scalar(5L), scalar(nan_d), "0"},
        {"gt", scalar(static_cast<signed char>(5)), scalar(nan_f), "0"},
        {"lt", scalar(-0.0), scalar(0.0), "0"},
        {"le", scalar(-0.0), scalar(0.0), "1"},
        {"eq", scalar(-0.0), scalar(0.0), "1"},
        {"ne", scalar(0), scalar(-0.0f), "0"},
        {"eq", cplx(3, -0.0), scalar(3.0), "1"},
        {"gt", scalar(nan_d), scalar(-INFINITY), "0"},
    });
}

// Ordering looks at the real part alone, even when the imaginary part is NaN, while equality needs
// both parts. So 2+1i and 2+7i give ge 1 and lt 0 but eq 0, and eq must not be derived from the
// ordering operators.
TEST(RelationalNumeric, ComplexOrdersByRealPartAndEqualsByBothParts) {
    // As a float 0.1 is about 0.1000000015, slightly above the double 0.1. The mixed rows
    // therefore expect gt and not eq, which holds when the single operand is widened; rounding the
    // double to float would make them equal.
    run_cases({
        {"lt", cplx(1, 5), scalar(2.0), "1"},
        {"lt", cplx(3, -100), scalar(3.0), "0"},
        {"le", cplx(3, -100), scalar(3.0), "1"},
        {"lt", cplx(2, 1), cplx(2, 7), "0"},
        {"ge", cplx(2, 1), cplx(2, 7), "1"},
        {"eq", cplx(2, 1), cplx(2, 7), "0"},
        {"ne", cplx(2, 1), cplx(2, 7), "1"},
        {"lt", cplx(1, nan_d), scalar(2.0), "1"},
        {"ge", cplx(0, nan_d), scalar(0.0), "1"},
        {"eq", cplx(1, nan_d), scalar(1.0), "0"},
        {"ne", cplx(1, nan_d), scalar(1.0), "1"},
        {"lt", cplx(nan_d, 0), scalar(1.0), "0"},
        {"lt", cplxf(0.1f, 0), scalar(0.1), "0"},
        {"gt", cplxf(0.1f, 0), scalar(0.1), "1"},
        {"lt", cplx(0.1, 0), cplxf(0.1f, 0), "1"},
        {"eq", scalar(0.1), cplxf(0.1f, 0), "0"},
        {"eq", scalar(static_cast<signed char>(5)), cplxf(5, -0.0f), "1"},
        {"eq", scalar(static_cast<signed char>(5)), cplxf(5, std::numeric_limits<float>::denorm_min()), "0"},
        {"le", cplxf(1, 5), cplx(1, -3), "1"},
        {"gt", scalar(true), cplx(0.5, 9), "1"},
        {"le", scalar(static_cast<unsigned char>(255)), cplx(255, -1), "1"},
        {"lt", scalar(1.0f), cplxf(1, -1), "0"},
    });
}

// A byte from 0x80 up counts as its value minus 256: 0xC3 is 195 - 256 = -61 and 0xC8 is -56. It
// is thus below any unsigned number and equal to int8 -1 for 0xFF, but not to uint8 255.
TEST(RelationalNumeric, CharBytesAreSignedNumbers) {
    // Char arrays compare element by element and not as words: "abc" against "abd" differs in the
    // last place alone. For "ab" against 97, a is exactly 97 and gives 0, b is 98 and gives 1.
    run_cases({
        {"lt", byte(0xC3), scalar(static_cast<unsigned char>(0)), "1"},
        {"le", byte(0xC3), scalar(-61.0), "1"},
        {"lt", byte(0xC3), scalar(-61.0), "0"},
        {"eq", byte(0xFF), scalar(static_cast<signed char>(-1)), "1"},
        {"ne", byte(0xFF), scalar(static_cast<unsigned char>(255)), "1"},
        {"eq", byte(0x80), scalar(-128.0), "1"},
        {"eq", byte(0x41), scalar(65.0), "1"},
        {"lt", byte(0x80), byte(0x7F), "1"},
        {"lt", byte(0x80), scalar(0UL), "1"},
        {"lt", byte(0x00), scalar(u64max), "1"},
        {"gt", scalar(false), byte(0x80), "1"},
        {"gt", scalar(100.0), byte(0xC8), "1"},
        {"eq", byte(0xC8), cplxf(200, 0), "0"},
        {"eq", byte(0xC8), cplxf(-56, 0), "1"},
        {"lt", byte(0x41), cplx(66, nan_d), "1"},
        {"ge", byte(0x41), scalar(65.0f), "1"},
        {"lt", chars("abc"), chars("abd"), "0 0 1"},
        {"eq", chars("abc"), chars("abd"), "1 1 0"},
        {"gt", chars("ab"), scalar(97.0), "0 1"},
    });
}

TEST(RelationalNumeric, ResultIsLogicalOfTheBroadcastShape) {
    const auto col = mat<double>(3, 1, {1, 2, 3});
    const auto row = mat<double>(1, 3, {1, 2, 3});
    auto r = call("lt", {col, row});
    EXPECT_EQ(dims_text(*r), "3x3");
    // The text runs down the columns: the second column compares 1, 2, 3 with 2 and gives 1 0 0.
    EXPECT_EQ(text(*r), "0 0 0 1 0 0 1 1 0");
    r = call("ge", {row, col});
    EXPECT_EQ(text(*r), "1 0 0 1 1 0 1 1 1");

    zelv::matrix<int> cube({2, 3, 4});
    // The cube counts from 0 to 23, so its first 2x3 page equals the plane and later pages,
    // starting at 6, match nowhere.
    for (long i = 0; i < cube.size(); ++i) cube[i] = static_cast<int>(i);
    const auto plane = mat<double>(2, 3, {0, 1, 2, 3, 4, 5});
    r = call("eq", {from_matrix(cube), plane});
    EXPECT_EQ(dims_text(*r), "2x3x4");
    EXPECT_EQ(text(*r).substr(0, 12), "1 1 1 1 1 1 ");
    // Six results take twelve characters, a digit and a space each, so the search begins at the
    // second page.
    EXPECT_EQ(text(*r).find('1', 12), std::string::npos);

    zelv::matrix<double> page({1, 1, 2});
    page[0] = 1;
    page[1] = 5;
    // Both operands stretch, each along a different dimension: 1 against 0 and 2 gives 1 0, then 5
    // gives 1 1 on the second page.
    r = call("gt", {from_matrix(page), mat<double>(1, 2, {0, 2})});
    EXPECT_EQ(dims_text(*r), "1x2x2");
    EXPECT_EQ(text(*r), "1 0 1 1");

    zelv::matrix<double> four({2, 3, 1, 4});
    // Both arrays repeat the same 2x3 page of 0 to 5, so every result is 1 as long as each operand
    // steps through its own pages correctly; a wrong stride would pair different values and leave
    // a 0.
    for (long i = 0; i < four.size(); ++i) four[i] = static_cast<double>(i % 6);
    zelv::matrix<double> three({2, 3, 5});
    for (long i = 0; i < three.size(); ++i) three[i] = static_cast<double>(i % 6);
    r = call("eq", {from_matrix(four), from_matrix(three)});
    EXPECT_EQ(dims_text(*r), "2x3x5x4");
    EXPECT_EQ(text(*r).find('0'), std::string::npos);

    // A dimension of 1 stretches to 0 as it does to any other length, so the result is empty but
    // still logical.
    r = call("lt", {zeros({0, 3}), mat<double>(1, 3, {1, 2, 3})});
    EXPECT_EQ(r->type(), zelv::ZA_LOGICAL);
    EXPECT_EQ(dims_text(*r), "0x3");
    r = call("ne", {zeros({0, 3}), scalar(1.0)});
    EXPECT_EQ(dims_text(*r), "0x3");
}

TEST(RelationalNumeric, OperandCheckRefusals) {
    const char* dims = "矩阵维数必须一致。";
    EXPECT_EQ(failure("lt", {zeros({2, 3}), zeros({3, 2})}), dims);
    // A length of 0 is not stretched: against 2 it is a mismatch, unlike the 1 against 0 accepted
    // in the shape test.
    EXPECT_EQ(failure("eq", {zeros({0, 3}), zeros({2, 3})}), dims);
    EXPECT_EQ(failure("lt", {scalar(1.0), str("a")}), "运算 '<' 不支持输入类型为 double 和 string 的变量。");
    EXPECT_EQ(failure("ge", {str("a"), scalar(true)}), "运算 '>=' 不支持输入类型为 string 和 logical 的变量。");
    // An integer operand changes the refusal: text against int8 reports the integer rule, while
    // text against double or logical names the operator and both classes.
    EXPECT_EQ(failure("le", {scalar(static_cast<signed char>(1)), str("a")}),
              "整数数组只能与相同类型整数或双精度类型数组运算。");
    EXPECT_EQ(failure("ne", {str("a"), scalar(1UL)}), "整数数组只能与相同类型整数或双精度类型数组运算。");
    const value cell = std::make_shared<const za_obj>(za_obj(zelv::ZA_CELL, new zelv::cell_array(1, 1)));
    EXPECT_EQ(failure("lt", {cell, scalar(1.0)}), "不支持的数据类型。输入应当为数值、逻辑、或字符矩阵。");
    // The integer here does not win, because a cell is refused before the integer rule is applied.
    EXPECT_EQ(failure("lt", {scalar(1), cell}), "不支持的数据类型。输入应当为数值、逻辑、或字符矩阵。");
    // The payload is null because these refusals depend on the operand types alone; the object
    // must not be used where its contents would be read.
    const value when = std::make_shared<const za_obj>(za_obj(zelv::ZA_DATETIME, static_cast<const void*>(nullptr)));
    EXPECT_EQ(failure("gt", {when, scalar(1.0)}), "运算 '>' 不支持输入类型为 datetime 和 double 的变量。");
    EXPECT_EQ(failure("lt", {when, when}), "运算 '<' 不支持输入类型为 datetime 和 datetime 的变量。");
    EXPECT_EQ(failure("eq", {when, scalar(1)}), "整数数组只能与相同类型整数或双精度类型数组运算。");
}

// A sparse operand takes the sparse road before the categorical and text roads.
TEST(RelationalNumeric, SparseOperandsGoToTheSparseComparison) {
    // A null payload is enough here too, since the pairs below are refused by class before any
    // element is needed.
    const value sparse = std::make_shared<const za_obj>(za_obj(zelv::ZA_SPARSE_DOUBLE, static_cast<const void*>(nullptr)));
    const char* refused = "不支持稀疏矩阵和非数值数组做运算。";
    // Text against a sparse operand gets the sparse message in either order, not the one naming
    // the operator and classes that dense operands get.
    EXPECT_EQ(failure("lt", {sparse, str("a")}), refused);
    EXPECT_EQ(failure("eq", {str("a"), sparse}), refused);
    EXPECT_EQ(failure("ge", {sparse, scalar(static_cast<signed char>(1))}), "不支持稀疏矩阵和整数数组做运算。");
}

TEST(RelationalNumeric, CountsAndRegisteredNames) {
    EXPECT_EQ(failure("lt", {scalar(1.0)}), "输入参数过少。");
    EXPECT_EQ(failure("eq", {scalar(1.0), scalar(1.0), scalar(1.0)}), "输入参数过多。");
    // The last argument asks for two outputs where a comparison has one.
    EXPECT_EQ(failure("ge", {scalar(1.0), scalar(2.0)}, 2), "输出参数过多。");
    // Each name is paired with its result for 1 against 2, so an alias bound to the opposite
    // operator shows up. eq and the greater-than names expect 0.
    const char* names[][2] = {{"less_than", "1"}, {"leq", "1"}, {"greater_than", "0"}, {"geq", "0"},
                              {"noteq", "1"},     {"builtin::lt", "1"}, {"builtin::eq", "0"}};
    for (const auto& n : names) EXPECT_EQ(text(*call(n[0], {scalar(1.0), scalar(2.0)})), n[1]) << n[0];
}

// The result slot may be the left operand itself; the operand is read before it is replaced.
TEST(RelationalNumeric, ResultInPlaceOfAnOperand) {
    // The object is not const because it serves both as input and as result slot; in and out hold
    // pointers to the same array.
    auto a = std::make_shared<za_obj>(*mat<double>(1, 3, {1, 5, 3}));
    std::vector<value> in{a, scalar(2.0)};
    std::vector<std::shared_ptr<za_obj>> out{a};
    // Calls the builtin directly so that the test controls the result slot. Were the slot
    // overwritten before the operand is read, the values 1 5 3 would be gone and 0 1 1 could not
    // come out.
    zelv::lookup_builtin_function("gt")(in, out);
    EXPECT_EQ(text(*out[0]), "0 1 1");
}

}  // namespace
